#pragma once
// What a 3D ray cast found.
#include <glm/vec3.hpp>

namespace platform {

class Collider;
class Rigidbody;
class Object;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
  Object* object = nullptr;        // the collider's object
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace platform
