/*
 * Turns the level touch into one step a frame for the part that polls it, and keeps which finger
 * the part has taken. A new press empties the claim before it is reported, so the part has to call
 * take while handling that Began, or the finger's later phases come back as None.
 */
#include "minigames/kit/FingerClaim.h"

#include "core/LevelManager.h"
#include "platform/runtime/World.h"

namespace {

FingerClaim::Event eventOf(platform::TouchPhase phase) {
  switch (phase) {
    case platform::TouchPhase::Began:
      return FingerClaim::Event::Began;
    case platform::TouchPhase::Moved:
      return FingerClaim::Event::Moved;
    case platform::TouchPhase::Stationary:
      return FingerClaim::Event::Stationary;
    case platform::TouchPhase::Ended:
      return FingerClaim::Event::Ended;
    case platform::TouchPhase::Canceled:
      return FingerClaim::Event::Canceled;
  }
  return FingerClaim::Event::None;
}

}  // namespace

FingerClaim::Step FingerClaim::poll(platform::World& world) {
  const std::optional<platform::Touch> t = touch_.read(world.input());
  if (!t) return {};
  if (t->phase == platform::TouchPhase::Began) {
    finger_.reset();  // a new press: whatever was held has lifted
    return {Event::Began, t->fingerId, t->position};
  }
  if (!finger_ || *finger_ != t->fingerId) return {};  // a press this part declined
  return {eventOf(t->phase), t->fingerId, t->position};
}

bool levelIsPlaying() {
  // A scene without a level manager counts as not playing, so parts gated on this stay still
  // there.
  const LevelManager* level = LevelManager::instance.get();
  return level && level->state() == LevelState::Playing;
}
