#pragma once
// What the ad service reports back. Every event reaches the game on the main thread, between frames.
#include <string>

#include "platform/services/ads/AdFormat.h"

namespace platform {

enum class AdEventType {
  Loaded,
  FailedToLoad,     // message says why
  Opening,          // the ad covers the screen now
  FailedToShow,     // message says why; nothing was shown
  Earned,           // rewarded only: reward holds type and amount
  Closed,           // control is back with the game
  LeftApplication,  // the player followed the ad out of the game
};

const char* adEventName(AdEventType type);  // the trace's "what": "loaded", "failed", "show_failed", …

struct AdReward {
  std::string type;
  double amount = 0.0;
};

struct AdEvent {
  AdFormat format = AdFormat::Rewarded;
  AdEventType type = AdEventType::Loaded;
  std::string message;     // FailedToLoad, FailedToShow
  AdReward reward;         // Earned
  bool synthetic = false;  // made up by the watchdog, not reported by the ad
};

}  // namespace platform
