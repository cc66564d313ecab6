#pragma once
// A 3D rigid body on this object. Dynamic bodies are moved by physics and write their pose to the
// transform after each step; kinematic bodies follow the transform (or movePosition/moveRotation) and
// push dynamic bodies they meet. Angles in degrees, angular velocity in degrees per second.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/ForceMode.h"
#include "platform/physics/WarnOnce.h"
#include "platform/runtime/Component.h"

namespace platform {

class PhysicsSystem;
class Body3D;

class Rigidbody : public Component {
  PRECINCT_COMPONENT(Rigidbody)
 public:
  float mass() const { return mass_; }
  void setMass(float mass);  // > 0; anything else is ignored with a warning
  bool isKinematic() const { return kinematic_; }
  void setIsKinematic(bool kinematic);  // keeps the pose; a released body keeps its last motion
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // degrees per second
  void setAngularVelocity(const glm::vec3& degreesPerSecond);
  float drag() const { return drag_; }
  void setDrag(float drag);  // per second, >= 0
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  uint32_t constraints() const { return constraints_; }
  void setConstraints(uint32_t flags);  // RigidbodyConstraints

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // Pushes away from centre with strength × (1 − distance / radius); nothing at or beyond the radius.
  // upwardsModifier lowers the centre by that much, lifting what it throws.
  void addExplosionForce(float strength, const glm::vec3& centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // Kinematic: where the body goes during the next step. Dynamic: an immediate jump.
  void movePosition(const glm::vec3& position);
  void moveRotation(const glm::quat& rotation);

  glm::vec3 position() const;  // the body's pose (the transform's when not in the physics world)
  glm::quat rotation() const;
  void sleep();
  void wakeUp();
  bool isSleeping() const;

  void onEnable() override;
  void onDisable() override;
  ~Rigidbody() override;

 private:
  friend class PhysicsSystem;
  friend class FixedJoint;
  friend class SpringJoint;
  struct Link {
    PhysicsSystem* system = nullptr;
    Body3D* body = nullptr;
    unsigned id = 0;
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool moveQueued = false;
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 preStepVelocity{0.0f};
    // While switched off: the body kept out of the world for its return, and the system that keeps it.
    PhysicsSystem* parkedIn = nullptr;
    Body3D* parkedBody = nullptr;
    unsigned parkedId = 0;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
    Link(Link&&) = default;
    Link& operator=(Link&&) = default;  // `link_ = {}` forgets everything
  };
  bool checkFinite(const glm::vec3& v, const char* what);
  void applyFactors();

  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  uint32_t constraints_ = RigidbodyConstraints::None;
  glm::vec3 velocity_{0.0f};         // kept while not in the physics world
  glm::vec3 angularVelocity_{0.0f};  // radians per second, likewise
  WarnOnce warn_;
  Link link_;
};

}  // namespace platform
