#pragma once
// A 2D rigid body in the x–y plane on Box2D; the object's z and its tilt out of the plane are left alone.
// Rotation in degrees about z, angular velocity in degrees per second.
#include <glm/vec2.hpp>

#include "platform/physics/ForceMode.h"
#include "platform/physics/WarnOnce.h"
#include "platform/runtime/Component.h"

class b2Body;

namespace platform {

class PhysicsSystem;

enum class BodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
  PRECINCT_COMPONENT(Rigidbody2D)
 public:
  BodyType2D bodyType() const { return type_; }
  void setBodyType(BodyType2D type);
  bool isKinematic() const { return type_ == BodyType2D::Kinematic; }
  void setIsKinematic(bool k) { setBodyType(k ? BodyType2D::Kinematic : BodyType2D::Dynamic); }
  float mass() const { return mass_; }
  void setMass(float mass);  // > 0
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  glm::vec2 velocity() const;
  void setVelocity(const glm::vec2& v);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  float drag() const { return drag_; }
  void setDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  void addForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  void movePosition(const glm::vec2& position);
  void moveRotation(float degrees);
  glm::vec2 position() const;
  float rotation() const;

  void onEnable() override;
  void onDisable() override;
  ~Rigidbody2D() override;

 private:
  friend class PhysicsSystem;
  bool finite(const glm::vec2& v, const char* what);
  void applyMass();
  struct Link {
    PhysicsSystem* system = nullptr;
    b2Body* body = nullptr;
    unsigned id = 0;
    glm::vec2 writtenPosition{0.0f};
    float writtenAngle = 0.0f;
    bool moveQueued = false;
    glm::vec2 movePosition{0.0f};
    float moveAngle = 0.0f;
    Link() = default;
    Link(const Link&) {}
    Link& operator=(const Link&) { return *this; }
    Link(Link&&) = default;
    Link& operator=(Link&&) = default;  // `link_ = {}` forgets everything
  };
  BodyType2D type_ = BodyType2D::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  bool freezeRotation_ = false;
  glm::vec2 velocity_{0.0f};
  float angularVelocity_ = 0.0f;  // radians per second, kept while not in the world
  WarnOnce warn_;
  Link link_;
};

}  // namespace platform
