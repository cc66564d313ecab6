#pragma once
// A 3D collision as one side sees it: the other collider, body and object, and where they touch.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/runtime/Object.h"

namespace platform {

class Collider;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};   // from the other collider towards this one
  float separation = 0.0f;  // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;        // the other collider
  Rigidbody* rigidbody = nullptr;      // the other collider's body; null for a static collider
  Object* object = nullptr;            // the other body's object, else the other collider's object
  std::vector<ContactPoint> contacts;  // empty on exit
  glm::vec3 relativeVelocity{0.0f};    // this body's velocity minus the other's, before the step
  glm::vec3 impulse{0.0f};             // total impulse the solver applied to this side

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& getContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
  const std::string& tag() const { return object->tag(); }
  bool compareTag(std::string_view t) const { return object && object->compareTag(t); }
};

}  // namespace platform
