#pragma once
// What the simulator has on screen, as plain data for whatever draws it. Screen pixels, origin
// bottom-left, y up.
#include <glm/vec2.hpp>

#include "platform/services/ads/AdFormat.h"

namespace platform {

struct AdRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct AdOverlayState {
  bool showing = false;  // a full-screen ad covers the game
  AdFormat format = AdFormat::Rewarded;
  float secondsTotal = 0.0f;
  float secondsElapsed = 0.0f;  // unscaled; drives the clip's animation
  float secondsLeft = 0.0f;     // the countdown, 0 once the ad has played
  bool rewardEarned = false;
  bool closable = true;  // false while a hanging ad ignores its close button
  AdRect screen;
  AdRect closeButton;

  bool bannerVisible = false;  // loaded and shown
  AdBannerPosition bannerPosition = AdBannerPosition::Bottom;
  AdRect banner;
};

}  // namespace platform
