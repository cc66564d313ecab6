#pragma once
// What a 2D ray cast found.
#include <glm/vec2.hpp>

namespace platform {

class Collider2D;
class Rigidbody2D;
class Object;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Object* object = nullptr;
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float distance = 0.0f;
  float fraction = 0.0f;  // of the cast length
};

}  // namespace platform
