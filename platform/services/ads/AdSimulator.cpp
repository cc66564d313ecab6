/*
 * Imitates an ad library with timers: load fills a slot per format, tick counts it down to Loaded
 * or Failed, and show turns a loaded full-screen slot into the one playing ad, which later ticks
 * carry to its outcome. Results leave through the event queue. Slots and the playing ad are
 * separate state, so a new load of the same format can count down while the previous ad is still
 * on screen.
 */
#include "platform/services/ads/AdSimulator.h"

#include <algorithm>

#include "platform/runtime/Input.h"

namespace platform {

namespace {
constexpr float kEpsilon = 1e-4f;  // summed float frame times end a hair short of whole seconds
constexpr float kReferenceWidth = 1080.0f;
}  // namespace

AdSimulator::AdSimulator(const AdSimulatorDef& def, AdEventQueue& queue)
    : def_(def), queue_(queue), random_(def.seed) {}

void AdSimulator::push(AdFormat format, AdEventType type, std::string message) {
  AdEvent e;
  e.format = format;
  e.type = type;
  e.message = std::move(message);
  if (type == AdEventType::Earned) e.reward = {def_.rewardType, def_.rewardAmount};
  queue_.push(std::move(e));
}

void AdSimulator::scriptNext(AdFormat format, const AdSimRequest& request) {
  scripted_[static_cast<int>(format)].push_back(request);
}

void AdSimulator::load(AdFormat format, const std::string& unitId, AdBannerPosition position) {
  AdSimRequest request;
  auto& scripted = scripted_[static_cast<int>(format)];
  if (!scripted.empty()) {
    request = scripted.front();
    scripted.pop_front();
  }
  // Drawn on every load, scripted or not, so an override does not shift the draws after it.
  const float draw = static_cast<float>(random_.nextU32() >> 8) * (1.0f / 16777216.0f);
  // Reusing the slot replaces whatever it held: a request in flight ends without an event, and a
  // loaded ad that was not shown is lost.
  Slot& s = slot(format);
  s.state = SlotState::Loading;
  // The draw has 24 bits and runs from 0 to 16777215/16777216, so a fill rate of 1 always fills
  // and 0 never does.
  s.fills = request.fill.value_or(draw < def_.fillRate);
  s.secondsLeft = std::max(0.0f, request.delaySeconds.value_or(def_.fillDelaySeconds));
  s.failMessage = request.failMessage.value_or(def_.failMessage);
  s.outcome = request.outcome.value_or(def_.outcome);
  s.unit = unitId;
  if (format == AdFormat::Banner) bannerPosition_ = position;
}

bool AdSimulator::isLoaded(AdFormat format) const { return slot(format).state == SlotState::Loaded; }

void AdSimulator::show(AdFormat format) {
  Slot& s = slot(format);
  if (format == AdFormat::Banner) {
    if (s.state == SlotState::Empty) {
      push(format, AdEventType::FailedToShow, "No banner was requested; load one first");
      return;
    }
    bannerShown_ = true;  // appears once loaded
    return;
  }
  if (playing_.active) {
    push(format, AdEventType::FailedToShow, "Another ad is already showing");
    return;
  }
  if (s.state != SlotState::Loaded) {
    push(format, AdEventType::FailedToShow, std::string("No ") + adFormatName(format) + " ad is loaded");
    return;
  }
  // Emptied only after both checks above, so a refused show keeps a loaded ad; one whose outcome
  // is Fail is spent all the same.
  s.state = SlotState::Empty;  // a shown ad is used up
  if (s.outcome == AdOutcome::Fail) {
    push(format, AdEventType::FailedToShow, "The ad could not be shown");
    return;
  }
  playing_ = {};
  playing_.active = true;
  playing_.format = format;
  playing_.outcome = s.outcome;
  playing_.total = format == AdFormat::Rewarded ? def_.rewardedSeconds : def_.interstitialSeconds;
  push(format, AdEventType::Opening);
}

void AdSimulator::destroyBanner() {
  slot(AdFormat::Banner) = {};
  bannerShown_ = false;
}

void AdSimulator::abandon(AdFormat format) {
  // Goes around close(), which would push a Closed event; the format check leaves an ad of the
  // other format playing.
  if (playing_.active && playing_.format == format) playing_.active = false;
}

void AdSimulator::tick(float unscaledDt, Input& input) {
  screenSize_ = input.screenSize();
  for (int i = 0; i < kAdFormatCount; ++i) {
    Slot& s = slots_[i];
    if (s.state != SlotState::Loading) continue;
    s.secondsLeft -= unscaledDt;
    // A delay of 0 is thus reported by the next tick, not inside load.
    if (s.secondsLeft > kEpsilon) continue;
    s.state = s.fills ? SlotState::Loaded : SlotState::Failed;
    if (s.fills) {
      push(static_cast<AdFormat>(i), AdEventType::Loaded);
    } else {
      push(static_cast<AdFormat>(i), AdEventType::FailedToLoad, s.failMessage);
    }
  }
  if (!playing_.active) return;
  if (def_.handlePointer && input.pointerDown() && closeButtonRect().contains(input.pointerPosition())) {
    // The input is still cleared below on this frame, so the press that closed the ad does not go
    // on to the game.
    pressClose();
  }
  // Touches on the ad never reach the game below it.
  if (def_.handlePointer) input.clear();
  // Checked again because pressClose may have just ended the ad, and advancing it could push a
  // second Closed.
  if (playing_.active) advancePlay(unscaledDt);
}

void AdSimulator::advancePlay(float dt) {
  playing_.elapsed += dt;
  const bool played = playing_.elapsed >= playing_.total - kEpsilon;
  switch (playing_.outcome) {
    case AdOutcome::Complete:
      if (played) {
        earn();
        close();
      }
      break;
    case AdOutcome::Interactive:
      if (played) earn();  // then waits for the close button
      break;
    case AdOutcome::CloseEarly: {
      // A close time at or past the full length falls back to half of it, so the ad still ends
      // early: 8 s against a 5 s ad closes at 2.5 s.
      const float at =
          def_.closeEarlySeconds < playing_.total ? def_.closeEarlySeconds : playing_.total * 0.5f;
      if (playing_.elapsed >= at - kEpsilon) close();
      break;
    }
    case AdOutcome::Fail:  // never opens
    case AdOutcome::Hang:
      break;
  }
}

void AdSimulator::earn() {
  // An Interactive ad calls this every frame once its play time is over; the flag keeps the reward
  // to one event.
  if (playing_.earned || playing_.format != AdFormat::Rewarded) return;
  playing_.earned = true;
  push(AdFormat::Rewarded, AdEventType::Earned);
}

void AdSimulator::close() {
  playing_.active = false;
  push(playing_.format, AdEventType::Closed);
}

void AdSimulator::pressClose() {
  if (!playing_.active || playing_.outcome == AdOutcome::Hang) return;
  close();
}

AdRect AdSimulator::closeButtonRect() const {
  // Sizes scale with the width alone and y points up, so this is the top right corner: at 1080 x
  // 1920 a 120 pixel square at (920, 1760).
  const float unit = screenSize_.x / kReferenceWidth;
  const float size = 120.0f * unit, margin = 40.0f * unit;
  return {screenSize_.x - margin - size, screenSize_.y - margin - size, size, size};
}

AdOverlayState AdSimulator::overlay() const {
  AdOverlayState o;
  o.screen = {0.0f, 0.0f, screenSize_.x, screenSize_.y};
  o.showing = playing_.active;
  o.format = playing_.format;
  o.secondsTotal = playing_.total;
  o.secondsElapsed = playing_.elapsed;
  o.secondsLeft = std::max(0.0f, playing_.total - playing_.elapsed);
  o.rewardEarned = playing_.earned;
  o.closable = playing_.outcome != AdOutcome::Hang;
  o.closeButton = closeButtonRect();
  o.bannerVisible = bannerShown_ && slot(AdFormat::Banner).state == SlotState::Loaded;
  o.bannerPosition = bannerPosition_;
  const float unit = screenSize_.x / kReferenceWidth;
  // A bottom banner is the adaptive phone size, a top banner the fixed thin strip.
  const float height = (bannerPosition_ == AdBannerPosition::Bottom ? 150.0f : 92.0f) * unit;
  // At 1080 x 1920 a top banner is 92 high and starts at y 1828.
  o.banner = {0.0f, bannerPosition_ == AdBannerPosition::Bottom ? 0.0f : screenSize_.y - height,
              screenSize_.x, height};
  return o;
}

}  // namespace platform
