#pragma once
// A half-line in world space: the camera's screen-point ray and the physics ray casts.
#include <glm/vec3.hpp>

namespace platform {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
