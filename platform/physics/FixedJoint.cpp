/*
 * Holds this object's Rigidbody to another one, or to Bullet's fixed body, with a
 * btFixedConstraint. Enabling only registers the joint; the system calls ensure() before each
 * step, which builds the constraint once the bodies exist. When a body leaves, release() drops the
 * constraint, and a later ensure() may build a new one at the poses of that moment.
 */
#include "platform/physics/FixedJoint.h"

#include "platform/physics/Body3D.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"

namespace platform {

namespace {
enum Warn : unsigned { kGone, kNoSystem };
}

void FixedJoint::setConnectedBody(Rigidbody* body) {
  release();
  connectedBody = Ref<Rigidbody>(body);
  link_.hadConnection = body != nullptr;
}

void FixedJoint::ensure() {
  if (link_.constraint) return;
  Rigidbody* own = object().getComponent<Rigidbody>();
  if (!own || !own->link_.body) return;
  // Remembers that there was a partner, also when connectedBody was assigned directly. Otherwise a
  // destroyed partner would look like none, and the joint would weld to the world.
  if (connectedBody.get()) link_.hadConnection = true;
  Rigidbody* other = connectedBody.get();
  if (link_.hadConnection && !other) {
    warn_(kGone, "FixedJoint on " + object().name() + ": the connected body is gone; the joint does nothing");
    return;
  }
  if (other && (!other->link_.body || other == own)) return;
  btRigidBody& a = own->link_.body->raw();
  btRigidBody& b = other ? other->link_.body->raw() : btTypedConstraint::getFixedBody();
  btTransform frameA;
  frameA.setIdentity();
  // The pose of a seen from b: with a at x = 5 and b at x = 2, both unrotated, the origin is x =
  // 3.
  const btTransform frameB = b.getWorldTransform().inverse() * a.getWorldTransform();
  link_.constraint = std::make_shared<btFixedConstraint>(a, b, frameA, frameB);
  link_.own = own;
  link_.other = other;
  // Passing true stops the two joined bodies from colliding with each other.
  link_.system->world3D().raw().addConstraint(link_.constraint.get(), true);
}

void FixedJoint::release() {
  if (!link_.constraint) return;
  // Bullet keeps a plain pointer to the constraint, so it leaves the world before reset() frees
  // it.
  if (link_.system) link_.system->world3D().raw().removeConstraint(link_.constraint.get());
  link_.constraint.reset();
  link_.own = link_.other = nullptr;
}

void FixedJoint::bodyLeaving(Rigidbody& body) {
  if (&body == link_.own || &body == link_.other) release();
}

void FixedJoint::onEnable() {
  if (PhysicsSystem* s = world().system<PhysicsSystem>()) {
    s->addJoint(*this);
  } else {
    warn_(kNoSystem, "FixedJoint on " + object().name() + ": no physics system; it does nothing");
  }
}

void FixedJoint::onDisable() {
  if (link_.system) link_.system->removeJoint(*this);
}

FixedJoint::~FixedJoint() {
  if (link_.system) link_.system->removeJoint(*this);
}

}  // namespace platform
