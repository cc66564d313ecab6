/*
 * Keeps a 2D body's settings in fields and passes them to the b2Body in link_.body while one
 * exists. Velocities, forces and torques reach Box2D only when the type is Dynamic, whereas moves
 * are just queued in link_, which PhysicsSystem shares as a friend. Callers work in degrees, Box2D
 * and the stored fields in radians. Enabling registers the component with PhysicsSystem; disabling
 * or destroying it takes it out again.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/World.h"

namespace platform {

namespace {
enum Warn : unsigned { kMass, kForce, kNoSystem };
}

bool Rigidbody2D::finite(const glm::vec2& v, const char* what) {
  if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
  warn_(kForce, std::string("Rigidbody2D on ") + object().name() + ": " + what + " is not a number; ignored");
  return false;
}

void Rigidbody2D::setBodyType(BodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (!link_.body) return;
  b2Body* b = link_.body;
  b->SetType(type == BodyType2D::Dynamic     ? b2_dynamicBody
             : type == BodyType2D::Kinematic ? b2_kinematicBody
                                             : b2_staticBody);
  // Box2D recomputes the mass from the fixtures when the type changes, so the chosen mass has to
  // be put back.
  applyMass();  // velocity carries over, as it does for 3D bodies
}

void Rigidbody2D::setMass(float mass) {
  // The negated comparison also refuses NaN, which a plain mass <= 0 would let through.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    warn_(kMass,
          "Rigidbody2D on " + object().name() + ": mass must be positive; kept " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  applyMass();
}

// Makes the body weigh mass_ whatever its fixtures add up to. Box2D gives mass only to dynamic
// bodies, so for other types the value waits in mass_ until setBodyType calls this again.
void Rigidbody2D::applyMass() {
  b2Body* b = link_.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Going back to the fixture densities first means the ratio is taken against the current
  // fixtures, not against a mass set earlier.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  // Fixture densities give the shape of the inertia; the body's mass sets its size.
  const float ratio = md.mass > 0.0f ? mass_ / md.mass : 0.0f;
  // Fixtures of mass 4 and inertia 2 with mass_ 6 give a ratio of 1.5 and an inertia of 3. With no
  // fixture mass to scale, the inertia is that of a solid disc of radius 0.5, so 0.125 for mass 1.
  md.I = ratio > 0.0f ? md.I * ratio : 0.5f * mass_ * 0.25f;
  md.mass = mass_;
  b->SetMassData(&md);
}

void Rigidbody2D::setGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    warn_(kForce, "Rigidbody2D on " + object().name() + ": gravity scale is not a number; ignored");
    return;
  }
  gravityScale_ = scale;
  if (link_.body) {
    link_.body->SetGravityScale(scale);
    // Box2D does not integrate sleeping bodies, so without this a resting body would not react to
    // the new scale.
    link_.body->SetAwake(true);
  }
}

glm::vec2 Rigidbody2D::velocity() const {
  if (!link_.body) return velocity_;
  const b2Vec2 v = link_.body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(const glm::vec2& v) {
  if (!finite(v, "velocity")) return;
  velocity_ = v;
  // For the other types only the stored value changes.
  if (link_.body && type_ == BodyType2D::Dynamic) {
    link_.body->SetLinearVelocity(b2Vec2(v.x, v.y));
    link_.body->SetAwake(true);
  }
}

float Rigidbody2D::angularVelocity() const {
  return glm::degrees(link_.body ? link_.body->GetAngularVelocity() : angularVelocity_);
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    warn_(kForce, "Rigidbody2D on " + object().name() + ": velocity is not a number; ignored");
    return;
  }
  angularVelocity_ = glm::radians(degreesPerSecond);
  if (link_.body && type_ == BodyType2D::Dynamic) link_.body->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::setDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) return;
  drag_ = drag;
  if (link_.body) link_.body->SetLinearDamping(drag);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (link_.body) link_.body->SetFixedRotation(freeze);
}

void Rigidbody2D::addForce(const glm::vec2& force, ForceMode2D mode) {
  // The number check comes first, so bad input is reported even when there is no dynamic body to
  // push.
  if (!finite(force, "force") || !link_.body || type_ != BodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force) {
    // The true wakes a sleeping body; Box2D drops forces and impulses on one that stays asleep.
    link_.body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  } else {
    link_.body->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  }
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (!std::isfinite(torque)) {
    warn_(kForce, "Rigidbody2D on " + object().name() + ": torque is not a number; ignored");
    return;
  }
  if (!link_.body || type_ != BodyType2D::Dynamic) return;
  // Torque goes to Box2D as given, with no conversion from degrees.
  if (mode == ForceMode2D::Force) {
    link_.body->ApplyTorque(torque, true);
  } else {
    link_.body->ApplyAngularImpulse(torque, true);
  }
}

void Rigidbody2D::movePosition(const glm::vec2& position) {
  if (!finite(position, "move target")) return;
  // A queued move holds both position and angle. The first call fills in the half it was not
  // given, and later calls leave the other half as already queued.
  if (!link_.moveQueued) link_.moveAngle = link_.body ? link_.body->GetAngle() : 0.0f;
  link_.movePosition = position;
  link_.moveQueued = true;
}

void Rigidbody2D::moveRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    warn_(kForce, "Rigidbody2D on " + object().name() + ": move target is not a number; ignored");
    return;
  }
  // Here the position is the missing half, so a turn alone does not shift the body.
  if (!link_.moveQueued) link_.movePosition = position();
  link_.moveAngle = glm::radians(degrees);
  link_.moveQueued = true;
}

glm::vec2 Rigidbody2D::position() const {
  if (link_.body) return {link_.body->GetPosition().x, link_.body->GetPosition().y};
  const glm::vec3 p = transform().position();
  return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
  if (link_.body) return glm::degrees(link_.body->GetAngle());
  // Without a body the angle is read from where the x axis points in the plane: a quarter turn
  // about z takes it to (0, 1, 0), and atan2(1, 0) gives 90. This way stays within ±180, while a
  // Box2D angle keeps counting, so one and a half turns read 540 there.
  const glm::vec3 x = transform().rotation() * glm::vec3(1, 0, 0);
  return glm::degrees(std::atan2(x.y, x.x));
}

void Rigidbody2D::onEnable() {
  if (PhysicsSystem* s = world().system<PhysicsSystem>()) {
    s->addRigidbody2D(*this);
  } else {
    warn_(kNoSystem, "Rigidbody2D on " + object().name() + ": no physics system; the body does nothing");
  }
}

void Rigidbody2D::onDisable() {
  // The body is removed outright; there is no parking as for 3D bodies.
  if (link_.system) link_.system->removeRigidbody2D(*this);
}

Rigidbody2D::~Rigidbody2D() {
  if (link_.system) link_.system->removeRigidbody2D(*this);
}

}  // namespace platform
