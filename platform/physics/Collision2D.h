#pragma once
// A 2D collision as one side sees it.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Object.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};  // from the other collider towards this one
};

struct Collision2D {
  Collider2D* collider = nullptr;        // the other collider
  Collider2D* otherCollider = nullptr;   // this side's collider
  Rigidbody2D* rigidbody = nullptr;      // the other collider's body, if any
  Object* object = nullptr;              // the other body's object, else the other collider's object
  std::vector<ContactPoint2D> contacts;  // empty on exit
  glm::vec2 relativeVelocity{0.0f};      // this body's velocity minus the other's

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const std::string& tag() const { return object->tag(); }
  bool compareTag(std::string_view t) const { return object && object->compareTag(t); }
};

}  // namespace platform
