#pragma once
// A part's hold on the finger that pressed it, read through the level touch: a finger is offered to the
// part only in the frame it goes down away from the UI; a part that takes it then sees every phase of
// that finger until it lifts, wherever it has gone, and one it declines it never sees again. Ownership
// is never re-decided by position. A held finger that vanishes (input cleared) reads as cancelled.
#include <optional>

#include <glm/vec2.hpp>

#include "minigames/kit/LevelTouch.h"

namespace platform {
class World;
}

class FingerClaim {
 public:
  enum class Event { None, Began, Moved, Stationary, Ended, Canceled };
  struct Step {
    Event event = Event::None;
    int fingerId = 0;
    glm::vec2 position{0.0f};
  };

  // This frame's event for the part. Call once every frame, also while the part ignores it.
  Step poll(platform::World& world);

  void take(const Step& began) { finger_ = began.fingerId; }
  void release() { finger_.reset(); }
  bool held() const { return finger_.has_value(); }

 private:
  LevelTouch touch_;
  std::optional<int> finger_;
};

// The gate of the parts that act only in play: the level controller is in its Playing state.
bool levelIsPlaying();
