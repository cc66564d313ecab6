#pragma once
// Plain description of one collision shape of a 3D body, in the body's local space.
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

enum class ShapeKind { Box, Sphere, Capsule, ConvexHull };

struct ShapeDef {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 halfExtents{0.5f};    // box
  float radius = 0.5f;            // sphere, capsule
  float height = 2.0f;            // capsule, end to end along its axis
  int axis = 1;                   // capsule axis: 0 x, 1 y, 2 z
  std::vector<glm::vec3> points;  // convex hull
  glm::vec3 position{0.0f};       // relative to the body
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  int layer = 0;          // 0–31, for ray masks
  void* owner = nullptr;  // what the shape stands for (a Collider); reported by contacts and rays
  bool operator==(const ShapeDef&) const = default;
};

// Every size and position is a number (bad input from a scene or script is not).
inline bool isFinite(const ShapeDef& s) {
  auto ok3 = [](const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  bool ok = ok3(s.halfExtents) && ok3(s.position) && std::isfinite(s.radius) && std::isfinite(s.height);
  for (const glm::vec3& p : s.points) ok = ok && ok3(p);
  return ok;
}

}  // namespace platform
