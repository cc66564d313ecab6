#pragma once
// A flight along a parabolic arc: x and z run straight from start to end, y gets an apex of `height` at
// the middle; rotation and scale blend towards their ends on the way. Run on the component that owns the
// transform, so the flight ends with the object:
//   co_await arcFlight(transform(), {.to = middle, .seconds = 0.4f, .height = 0.02f});
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/runtime/Routine.h"

namespace platform {
class Transform;
}

struct ArcFlightDef {
  glm::vec3 to{0.0f};
  float seconds = 0.4f;
  float height = 0.0f;
  std::optional<glm::quat> toRotation;  // normalised blend from the start rotation
  std::optional<glm::vec3> toScale;     // linear blend from the start scale
  bool local = false;                   // `to` and `toRotation` in the parent's space
};

// The point of an arc from a to b with apex height h at progress p in [0, 1].
glm::vec3 arcPoint(const glm::vec3& a, const glm::vec3& b, float height, float p);

platform::Routine arcFlight(platform::Transform& transform, ArcFlightDef def);
