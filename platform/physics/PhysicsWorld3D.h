#pragma once
// The Bullet world: bodies, fixed stepping, touching pairs after each step and ray casts. Knows nothing
// of objects or components; PhysicsSystem maps those onto it.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/Body3D.h"

class btDiscreteDynamicsWorld;

namespace platform {

struct ContactPoint3D {
  glm::vec3 point{0.0f};    // midway between the two surfaces
  glm::vec3 normal{0.0f};   // from b towards a
  float separation = 0.0f;  // negative when penetrating
  float impulse = 0.0f;
};

// Two shapes touching after a step; a has the lower body id (then the lower shape index).
struct ContactPair3D {
  Body3D* a = nullptr;
  int shapeA = 0;
  Body3D* b = nullptr;
  int shapeB = 0;
  int firstPoint = 0;  // into contactPoints()
  int pointCount = 0;
};

struct RayHit3D {
  Body3D* body = nullptr;
  int shape = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

struct RayQuery3D {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // need not be unit length; zero hits nothing
  float maxDistance = 1.0e4f;
  uint32_t layerMask = 0xffffffffu;
  bool hitTriggers = true;
  // The layer of a shape's owner at query time (layers can change after the shape was made); null: the
  // layer stored in the shape.
  int (*layerOf)(const void* owner) = nullptr;
};

class PhysicsWorld3D {
 public:
  PhysicsWorld3D();
  ~PhysicsWorld3D();
  PhysicsWorld3D(const PhysicsWorld3D&) = delete;
  PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

  // The pairing rule: two static bodies never pair; a trigger pairs with anything that is not static
  // (or is itself on a non-static body); two solids pair when at least one is dynamic.
  static bool shouldPair(const Body3D& a, const Body3D& b);

  void setGravity(const glm::vec3& g);  // also applied to every body that uses gravity
  glm::vec3 gravity() const { return gravity_; }

  Body3D& createBody(const BodyDef& def);
  void destroyBody(Body3D& body);
  // A body kept for its owner's return (a pooled object switched off): out of the world, its joints and
  // contacts gone; unparkBody puts it back at the def's pose, type and mass.
  void parkBody(Body3D& body);
  Body3D& unparkBody(Body3D& body, const BodyDef& def);
  int bodyCount() const { return static_cast<int>(bodies_.size()); }

  void step(float dt);
  const std::vector<ContactPair3D>& contacts() const { return contacts_; }
  const std::vector<ContactPoint3D>& contactPoints() const { return points_; }

  bool raycast(const RayQuery3D& query, RayHit3D& hit) const;                   // nearest
  void raycastAll(const RayQuery3D& query, std::vector<RayHit3D>& hits) const;  // nearest first

  btDiscreteDynamicsWorld& raw() { return *world_; }

 private:
  friend class Body3D;
  struct Bullet;
  void collectContacts();
  void unlink(Body3D& body);  // its joints and contact pairs go

  std::unique_ptr<Bullet> bullet_;
  btDiscreteDynamicsWorld* world_ = nullptr;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<std::unique_ptr<Body3D>> bodies_;
  std::vector<ContactPair3D> contacts_;
  std::vector<ContactPoint3D> points_;
  unsigned nextId_ = 1;
};

}  // namespace platform
