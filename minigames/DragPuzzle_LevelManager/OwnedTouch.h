#pragma once
// The level's first touch with press ownership: a finger is the level's from a Began that lands off the
// UI, and then every Moved, Ended and Canceled of that finger comes through wherever it goes.
#include <optional>

#include <glm/vec2.hpp>

#include "platform/runtime/Input.h"

struct LevelTouchEvent {
  platform::TouchPhase phase = platform::TouchPhase::Began;
  glm::vec2 position{0.0f};
};

class OwnedTouch {
 public:
  // This frame's event of the owned finger, if any; call once per frame.
  std::optional<LevelTouchEvent> read(const platform::Input& input);
  bool owning() const { return finger_.has_value(); }

 private:
  std::optional<int> finger_;
};
