#pragma once
// The finger a level follows: the first touch that went down away from the UI, from its Began to its
// Ended or Canceled. A press the UI took when it went down stays the UI's until it lifts, wherever it
// moves; a followed finger stays the level's even over the HUD, so lifting it there still ends the
// gesture. Read it once per frame, also while the level ignores what it says, so no end is missed.
//   LevelTouch touch;  // a member of the component
//   if (auto t = touch.read(world().input())) switch (t->phase) { ... }
#include <optional>

#include "platform/runtime/Input.h"

class LevelTouch {
 public:
  // This frame's event of the followed finger, or nothing. A finger that vanished without an end (the
  // window lost focus) reads as Canceled at its last position.
  std::optional<platform::Touch> read(const platform::Input& input);
  bool following() const { return finger_.has_value(); }

 private:
  std::optional<int> finger_;
  platform::Touch last_;
};
