#pragma once
// What the magnifier and the scanner share: a tool picked on its own collider that glides over the table
// at its own height (x and z follow the finger, z clamped), takes its press rotation while held and glides
// home in 0.2 s when let go. It works whether or not the level is playing.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "minigames/kit/FingerFollower.h"

struct DragToolDef {
  glm::vec2 zClamp{-0.1f, 0.1f};
  glm::vec3 holdOffset{0.0f};
  glm::vec3 pressEuler{0.0f};
  uint32_t toolLayers = ~0u;
  std::function<void(FingerFollower&)> onPressed, onReleased;
};

// The follower that moves such a tool.
FingerFollowerDef dragToolFollower(const DragToolDef& tool);
