#pragma once
// One Bullet rigid body with a compound of shapes. Created and destroyed by PhysicsWorld3D.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/Shape3D.h"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;
class btDefaultMotionState;

namespace platform {

class PhysicsWorld3D;

// Static bodies never move by themselves, kinematic ones follow the pose they are given, dynamic ones
// are integrated.
enum class BodyType { Static, Kinematic, Dynamic };

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  float mass = 1.0f;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool trigger = false;  // reports overlaps, never pushes
  int ignoreGroup = 0;   // bodies sharing a non-zero group never pair (a body and its own triggers)
  std::vector<ShapeDef> shapes;
};

class Body3D {
 public:
  ~Body3D();
  Body3D(const Body3D&) = delete;
  Body3D& operator=(const Body3D&) = delete;

  unsigned id() const { return id_; }
  BodyType type() const { return type_; }
  bool trigger() const { return trigger_; }
  int ignoreGroup() const { return ignoreGroup_; }
  int shapeCount() const { return static_cast<int>(shapes_.size()); }
  const ShapeDef& shape(int index) const { return shapes_[static_cast<size_t>(index)]; }

  void setType(BodyType type);
  void setTrigger(bool trigger);
  // Copied into the body's own list (its capacity reused); the same shapes again change nothing.
  void setShapes(const std::vector<ShapeDef>& shapes);
  void resizeShapes(std::vector<ShapeDef> shapes);  // new sizes: cheaper than setShapes for static bodies
  void setMass(float mass);                         // > 0; used while dynamic
  // Out of the world a body keeps its state but touches nothing and no ray sees it.
  void setInWorld(bool in);
  bool inWorld() const;
  float mass() const { return mass_; }

  glm::vec3 position() const;
  glm::quat rotation() const;
  void teleport(const glm::vec3& position, const glm::quat& rotation);       // no velocity from the jump
  void moveKinematic(const glm::vec3& position, const glm::quat& rotation);  // swept: pushes what it meets

  glm::vec3 velocity() const;
  glm::vec3 angularVelocity() const;  // radians per second
  void setVelocity(const glm::vec3& v);
  void setAngularVelocity(const glm::vec3& w);
  void setDamping(float linear, float angular);  // per-second rates, >= 0
  void setLinearFactor(const glm::vec3& f);      // 0 freezes an axis
  void setAngularFactor(const glm::vec3& f);
  glm::vec3 linearFactor() const;
  void setGravity(const glm::vec3& g);

  void applyForce(const glm::vec3& force, const glm::vec3& worldPoint);
  void applyCentralForce(const glm::vec3& force);
  void applyImpulse(const glm::vec3& impulse);
  void applyTorque(const glm::vec3& torque);
  void applyTorqueImpulse(const glm::vec3& impulse);

  void wake();
  void sleep();
  bool sleeping() const;

  // World-space bounds of one shape as the body stands now.
  void shapeBounds(int index, glm::vec3& lo, glm::vec3& hi) const;

  btRigidBody& raw() { return *body_; }

 private:
  friend class PhysicsWorld3D;
  Body3D(PhysicsWorld3D& world, unsigned id, const BodyDef& def);
  void rebuildCompound();
  void applyTypeFlags();
  void reinsert();  // Bullet reads type and shape only when a body enters the world

  PhysicsWorld3D* world_;
  unsigned id_;
  BodyType type_;
  bool trigger_;
  int ignoreGroup_;
  float mass_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  std::vector<ShapeDef> shapes_;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btDefaultMotionState> motion_;
  std::unique_ptr<btRigidBody> body_;
};

}  // namespace platform
