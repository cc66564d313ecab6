#pragma once
// A part's hold on the finger that pressed it. A finger can be taken only in the frame it goes down off
// the UI; from then on every phase of that finger reaches the part until it lifts, wherever it has gone.
// Ownership is never re-decided by position. A held finger that vanishes (input cleared) reads as cancelled.
#include <optional>

#include <glm/vec2.hpp>

#include "platform/runtime/Input.h"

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

  // This frame's event for the part: the held finger's phase, or, while nothing is held, Began when the
  // first touch goes down on the level. Call once per frame.
  Step poll(platform::World& world);

  void take(const Step& began) { finger_ = began.fingerId; }
  void release() { finger_.reset(); }
  bool held() const { return finger_.has_value(); }

 private:
  std::optional<int> finger_;
  glm::vec2 last_{0.0f};
};

// True when the level controller is playing; false without one.
bool levelIsPlaying();

// A press that begins here belongs to the level, not to the UI above it.
bool pressBeganOnLevel(platform::World& world, glm::vec2 screenPosition);
