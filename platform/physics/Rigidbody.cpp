/*
 * Keeps a 3D body's settings in fields and forwards each change to the live Body3D in link_.body
 * while there is one. Setters check their input, store it, then pass it on, so a value given
 * without a body is not lost; forces have no such store and are dropped without a body or on a
 * kinematic one. Angular velocity is in degrees for callers and in radians inside. Enabling hands
 * the component to PhysicsSystem, which shares link_ as a friend; disabling parks the body, and
 * destruction gives it up for good.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/physics/Body3D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/World.h"

namespace platform {

namespace {

enum Warn : unsigned { kMass, kForce, kVelocity, kExplosion, kMove, kDrag, kNoSystem };

bool finite3(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// One NaN or infinite component rejects the whole vector. Callers test this before looking for a
// body, so bad input is reported even when the call would have had no effect.
bool Rigidbody::checkFinite(const glm::vec3& v, const char* what) {
  if (finite3(v)) return true;
  warn_(kForce, std::string("Rigidbody on ") + object().name() + ": " + what + " is not a number; ignored");
  return false;
}

void Rigidbody::setMass(float mass) {
  // NaN fails every comparison, so the negated test catches it where mass <= 0 would not; infinity
  // passes that test and needs isfinite.
  if (!(mass > 0.0f) || !std::isfinite(mass)) {
    warn_(kMass,
          "Rigidbody on " + object().name() + ": mass must be positive; kept " + std::to_string(mass_));
    return;
  }
  mass_ = mass;
  if (link_.body) link_.body->setMass(mass);
}

void Rigidbody::setIsKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (!link_.body) return;
  // Moves are queued only for a kinematic body, so one left over from before the switch must not
  // survive it.
  link_.moveQueued = false;
  link_.body->setType(kinematic ? BodyType::Kinematic : BodyType::Dynamic);
  // Body, transform and the recorded written pose all agree after the switch.
  link_.writtenPosition = transform().position();
  link_.writtenRotation = transform().rotation();
  link_.body->teleport(link_.writtenPosition, link_.writtenRotation);
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  // Gravity is set per body: the world's vector or zero. link_.system is used on the strength of
  // link_.body alone, so the two must be set together.
  if (link_.body) link_.body->setGravity(use ? link_.system->gravity() : glm::vec3(0.0f));
}

glm::vec3 Rigidbody::velocity() const { return link_.body ? link_.body->velocity() : velocity_; }

void Rigidbody::setVelocity(const glm::vec3& v) {
  if (!finite3(v)) {
    warn_(kVelocity, "Rigidbody on " + object().name() + ": velocity is not a number; ignored");
    return;
  }
  velocity_ = v;
  if (link_.body) link_.body->setVelocity(v);
}

glm::vec3 Rigidbody::angularVelocity() const {
  // The body answers while it exists; the stored field, also in radians, only stands in for it. A
  // body turning at 3.14 rad/s reads as about 180.
  return glm::degrees(link_.body ? link_.body->angularVelocity() : angularVelocity_);
}

void Rigidbody::setAngularVelocity(const glm::vec3& degreesPerSecond) {
  if (!finite3(degreesPerSecond)) {
    warn_(kVelocity, "Rigidbody on " + object().name() + ": velocity is not a number; ignored");
    return;
  }
  angularVelocity_ = glm::radians(degreesPerSecond);
  if (link_.body) link_.body->setAngularVelocity(angularVelocity_);
}

void Rigidbody::setDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    warn_(kDrag, "Rigidbody on " + object().name() + ": drag must be zero or more; kept");
    return;
  }
  drag_ = drag;
  // Damping is set as a pair, so the stored angular value goes along unchanged.
  if (link_.body) link_.body->setDamping(drag_, angularDrag_);
}

void Rigidbody::setAngularDrag(float drag) {
  if (!(drag >= 0.0f) || !std::isfinite(drag)) {
    warn_(kDrag, "Rigidbody on " + object().name() + ": drag must be zero or more; kept");
    return;
  }
  angularDrag_ = drag;
  if (link_.body) link_.body->setDamping(drag_, angularDrag_);
}

void Rigidbody::setConstraints(uint32_t flags) {
  constraints_ = flags;
  applyFactors();
}

// Turns the flags into one multiplier per axis, 0 for frozen and 1 for free. FreezePositionY alone
// gives a linear factor of (1, 0, 1) and an angular factor of (1, 1, 1).
void Rigidbody::applyFactors() {
  if (!link_.body) return;
  using namespace RigidbodyConstraints;
  auto free = [&](uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
  link_.body->setLinearFactor({free(FreezePositionX), free(FreezePositionY), free(FreezePositionZ)});
  link_.body->setAngularFactor({free(FreezeRotationX), free(FreezeRotationY), free(FreezeRotationZ)});
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  if (!checkFinite(force, "force")) return;
  if (!link_.body || kinematic_) return;
  Body3D& b = *link_.body;
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(force);
      break;
    case ForceMode::Acceleration:
      // Scaling by mass makes the result independent of it: an acceleration of 3 on mass 2 is a
      // force of 6.
      b.applyCentralForce(force * mass_);
      break;
    case ForceMode::Impulse:
      b.applyImpulse(force);
      break;
    case ForceMode::VelocityChange:
      // This writes the velocity outright, so the factor is multiplied in to keep frozen axes
      // still: with Y frozen, a change of (1, 5, 0) adds (1, 0, 0).
      b.setVelocity(b.velocity() + force * b.linearFactor());
      break;
  }
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
  if (!checkFinite(force, "force") || !checkFinite(worldPoint, "force position")) return;
  if (!link_.body || kinematic_) return;
  const float dt = world().time().fixedDeltaTime;
  // Instant modes act as the force that gives the same change over one step.
  switch (mode) {
    case ForceMode::Force:
      link_.body->applyForce(force, worldPoint);
      break;
    case ForceMode::Acceleration:
      link_.body->applyForce(force * mass_, worldPoint);
      break;
    case ForceMode::Impulse:
      // An impulse of 2 with a step of 0.02 becomes a force of 100, which over that step adds up
      // to 2 again. The division relies on a step above zero.
      link_.body->applyForce(force / dt, worldPoint);
      break;
    case ForceMode::VelocityChange:
      link_.body->applyForce(force * mass_ / dt, worldPoint);
      break;
  }
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
  if (!checkFinite(torque, "torque")) return;
  if (!link_.body || kinematic_) return;
  Body3D& b = *link_.body;
  const float dt = world().time().fixedDeltaTime;
  switch (mode) {
    case ForceMode::Force:
      b.applyTorque(torque);
      break;
    case ForceMode::Impulse:
      b.applyTorqueImpulse(torque);
      break;
    case ForceMode::Acceleration:
      // The two mass-independent modes take degrees and bypass the inertia. Each call adds one
      // step's worth: 90 at a step of 0.02 adds 1.8 degrees per second, so a lasting acceleration
      // needs a call every step.
      b.setAngularVelocity(b.angularVelocity() + glm::radians(torque) * dt);
      break;
    case ForceMode::VelocityChange:
      b.setAngularVelocity(b.angularVelocity() + glm::radians(torque));
      break;
  }
}

void Rigidbody::addExplosionForce(float strength, const glm::vec3& centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(strength) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) ||
      !finite3(centre)) {
    warn_(kExplosion, "Rigidbody on " + object().name() + ": explosion values are not numbers; ignored");
    return;
  }
  if (!(radius > 0.0f)) {
    warn_(kExplosion, "Rigidbody on " + object().name() + ": explosion radius must be positive; ignored");
    return;
  }
  if (!link_.body || kinematic_) return;
  const glm::vec3 at = link_.body->position();
  const float distance = glm::length(at - centre);
  // Leaving here also keeps the falloff below from turning negative, which would pull the body in.
  if (distance >= radius) return;
  // The push points away from a centre lowered by the modifier; the falloff uses the real centre.
  glm::vec3 away = at - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float len = glm::length(away);
  // A body sitting on the lowered centre has no direction to be pushed in, so it goes straight up.
  away = len > 1e-6f ? away / len : glm::vec3(0.0f, 1.0f, 0.0f);
  // With the body at (3, 0, 0), the centre at the origin, strength 100, radius 10 and modifier 4,
  // the direction is (0.6, 0.8, 0), the falloff 0.7 and the push (42, 56, 0).
  addForce(away * (strength * (1.0f - distance / radius)), mode);
}

void Rigidbody::movePosition(const glm::vec3& position) {
  if (!finite3(position)) {
    warn_(kMove, "Rigidbody on " + object().name() + ": move target is not a number; ignored");
    return;
  }
  if (link_.body && kinematic_) {
    // A queued move holds a full pose. The first call fills the half it was not given from the
    // transform; a later moveRotation then leaves this position in place, and the other way round.
    if (!link_.moveQueued) link_.moveRotation = transform().rotation();
    link_.movePosition = position;
    link_.moveQueued = true;
  } else {
    transform().setPosition(position);  // the next step carries a dynamic body there
  }
}

void Rigidbody::moveRotation(const glm::quat& rotation) {
  // A NaN or infinity in one component carries into the sum, so one test covers all four. A
  // quaternion of almost no length is refused because it cannot be normalized.
  if (!std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w) || glm::length(rotation) < 1e-6f) {
    warn_(kMove, "Rigidbody on " + object().name() + ": move target is not a number; ignored");
    return;
  }
  if (link_.body && kinematic_) {
    if (!link_.moveQueued) link_.movePosition = transform().position();
    link_.moveRotation = glm::normalize(rotation);
    link_.moveQueued = true;
  } else {
    transform().setRotation(rotation);
  }
}

glm::vec3 Rigidbody::position() const { return link_.body ? link_.body->position() : transform().position(); }
glm::quat Rigidbody::rotation() const { return link_.body ? link_.body->rotation() : transform().rotation(); }

void Rigidbody::sleep() {
  if (link_.body) link_.body->sleep();
}

void Rigidbody::wakeUp() {
  if (link_.body) link_.body->wake();
}

bool Rigidbody::isSleeping() const { return link_.body && link_.body->sleeping(); }

void Rigidbody::onEnable() {
  if (PhysicsSystem* s = world().system<PhysicsSystem>()) {
    s->addRigidbody(*this);
  } else {
    warn_(kNoSystem, "Rigidbody on " + object().name() + ": no physics system; the body does nothing");
  }
}

void Rigidbody::onDisable() {
  // Parking keeps the body for a later return instead of destroying it.
  if (link_.system) link_.system->parkRigidbody(*this);
}

Rigidbody::~Rigidbody() {
  if (link_.system) {
    link_.system->removeRigidbody(*this);
  } else if (link_.parkedIn) {
    link_.parkedIn->dropParked(*this);
  }
}

}  // namespace platform
