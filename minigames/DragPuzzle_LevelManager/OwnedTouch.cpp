/*
 * Turns the frame's first touch into an event for the level only while the finger that pressed off
 * the UI still holds ownership.
 */
#include "minigames/DragPuzzle_LevelManager/OwnedTouch.h"

std::optional<LevelTouchEvent> OwnedTouch::read(const platform::Input& input) {
  if (input.touchCount() == 0) {
    finger_.reset();
    return std::nullopt;
  }
  const platform::Touch& touch = input.getTouch(0);
  if (touch.phase == platform::TouchPhase::Began) {
    // Dropping the earlier owner first means a press on the UI leaves no finger owned.
    finger_.reset();
    if (input.isOverUi(touch.position)) return std::nullopt;
    finger_ = touch.fingerId;
    return LevelTouchEvent{touch.phase, touch.position};
  }
  if (!finger_ || *finger_ != touch.fingerId) return std::nullopt;
  if (touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled)
    finger_.reset();
  return LevelTouchEvent{touch.phase, touch.position};
}
