#pragma once
// The hand-held detector: picked on its own collider, it follows the finger in x and (clamped) y at its
// own depth, and glides home in 0.2 s when let go. It answers the finger whether or not the level plays.
#include <cstdint>

#include <glm/vec2.hpp>

#include "minigames/kit/FingerFollower.h"
#include "platform/runtime/Component.h"

class DragableDetector : public platform::Component {
  PRECINCT_COMPONENT(DragableDetector)
 public:
  glm::vec2 yClamp{-0.1f, 0.1f};

  // Adds the follower that moves the detector, picked on `layers`.
  FingerFollower& Connect(uint32_t layers);
};
