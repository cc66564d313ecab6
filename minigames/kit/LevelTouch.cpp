/*
 * Locks onto one finger id and reports that finger alone until it ends, cancels or drops out of
 * the touch list; another Began is looked for on the next call at the earliest.
 */
#include "minigames/kit/LevelTouch.h"

std::optional<platform::Touch> LevelTouch::read(const platform::Input& input) {
  if (finger_) {
    for (const platform::Touch& t : input.touches()) {
      if (t.fingerId != *finger_) continue;
      last_ = t;
      if (t.phase == platform::TouchPhase::Ended || t.phase == platform::TouchPhase::Canceled)
        finger_.reset();
      return t;
    }
    finger_.reset();
    last_.phase = platform::TouchPhase::Canceled;
    // Clears the last frame's movement, so the made-up cancel does not drag anything further.
    last_.deltaPosition = glm::vec2(0.0f);
    return last_;
  }
  for (const platform::Touch& t : input.touches()) {
    if (t.phase != platform::TouchPhase::Began || t.ownedByUi) continue;
    finger_ = t.fingerId;
    last_ = t;
    return t;
  }
  return std::nullopt;
}
