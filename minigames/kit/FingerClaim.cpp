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
  const platform::Input& input = world.input();
  if (finger_) {
    for (const platform::Touch& t : input.touches()) {
      if (t.fingerId != *finger_) continue;
      last_ = t.position;
      // A began of a held finger cannot reach here (the input turns it into a move).
      return {eventOf(t.phase), t.fingerId, t.position};
    }
    return {Event::Canceled, *finger_, last_};
  }
  if (input.touchCount() == 0) return {};
  const platform::Touch& first = input.getTouch(0);
  if (first.phase != platform::TouchPhase::Began || !pressBeganOnLevel(world, first.position)) return {};
  last_ = first.position;
  return {Event::Began, first.fingerId, first.position};
}

bool levelIsPlaying() {
  const LevelManager* level = LevelManager::instance.get();
  return level && level->isPlaying;
}

bool pressBeganOnLevel(platform::World& world, glm::vec2 screenPosition) {
  return !world.input().isOverUi(screenPosition);
}
