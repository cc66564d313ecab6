/*
 * Pulls or pushes two anchor points back into a distance band, using spring and damper forces on
 * the bodies instead of a Bullet constraint. apply does this for one step: it finds the bodies,
 * stops them colliding with each other, places the connected anchor on first use and then adds
 * equal and opposite forces. With no connected body the far anchor is a fixed point in the world.
 * link_ remembers which pair has collisions off, so that keepApart can undo it when the pair
 * changes or the joint is disabled.
 */
#include "platform/physics/SpringJoint.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Body3D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"

namespace platform {

namespace {
enum Warn : unsigned { kGone, kNoBody, kNoSystem };
}

void SpringJoint::setConnectedBody(Rigidbody* body) {
  connectedBody = Ref<Rigidbody>(body);
  // hadConnection separates a spring tied to the world from one whose body has been lost; passing
  // null chooses the world. Clearing configured lets the next apply place the connected anchor
  // afresh.
  link_.hadConnection = body != nullptr;
  link_.configured = false;
}

float SpringJoint::currentDistance() const {
  const Rigidbody* own = object().getComponent<Rigidbody>();
  if (!own) return 0.0f;
  // Anchors are in body space, so they are rotated before the position is added. Without a
  // connected body, connectedAnchor is already a world point.
  const glm::vec3 a = own->position() + own->rotation() * anchor;
  const Rigidbody* other = connectedBody.get();
  const glm::vec3 b = other ? other->position() + other->rotation() * connectedAnchor : connectedAnchor;
  return glm::length(b - a);
}

void SpringJoint::apply(float dt) {
  Rigidbody* own = object().getComponent<Rigidbody>();
  if (!own || !own->link_.body) {
    warn_(kNoBody, "SpringJoint on " + object().name() + ": no rigid body on its object; it does nothing");
    return;
  }
  // Covers a connected body that was set without going through the setter.
  if (connectedBody.get()) link_.hadConnection = true;
  Rigidbody* other = connectedBody.get();
  // Without this stop, a lost body would make connectedAnchor be read as a world point and the
  // spring would drag its own body there.
  if (link_.hadConnection && (!other || !other->link_.body)) {
    warn_(kGone,
          "SpringJoint on " + object().name() + ": the connected body is gone; the spring does nothing");
    return;
  }
  keepApart(own, other);
  const glm::vec3 pa = own->position() + own->rotation() * anchor;
  if (!link_.configured) {
    if (autoConfigureConnectedAnchor) {
      // The inverse rotation brings the near anchor into the other body's space, so both anchors
      // start at the same point and the spring begins at length zero.
      connectedAnchor = other ? glm::inverse(other->rotation()) * (pa - other->position()) : pa;
    }
    link_.configured = true;
  }
  const glm::vec3 pb = other ? other->position() + other->rotation() * connectedAnchor : connectedAnchor;
  const glm::vec3 d = pb - pa;
  const float len = glm::length(d);
  // Coinciding anchors give no direction to push along.
  if (!(len > 1e-6f) || !std::isfinite(len)) return;
  // Limits given in the wrong order still work: 3 and 1 make the band 1 to 3.
  const float lo = std::max(0.0f, std::min(minDistance, maxDistance));
  const float hi = std::max(minDistance, maxDistance);
  // With a band of 1 to 3, a length of 5 gives +2, a pull together, and 0.4 gives -0.6, a push
  // apart.
  const float excess = len > hi ? len - hi : (len < lo ? len - lo : 0.0f);
  if (excess == 0.0f) return;  // slack inside the band
  const glm::vec3 dir = d / len;
  // The stiffness the fixed step can integrate: a body's spring period stays above 2π steps.
  const float inf = std::numeric_limits<float>::infinity();
  // Kinematic bodies and the world count as infinitely heavy, and two such ends leave nothing to
  // move.
  const float ma = own->isKinematic() ? inf : own->mass();
  const float mb = other && !other->isKinematic() ? other->mass() : inf;
  if (ma == inf && mb == inf) return;
  // Two bodies of mass 2 give 1; one of mass 2 against the world gives 2.
  const float meff = 1.0f / ((ma == inf ? 0.0f : 1.0f / ma) + (mb == inf ? 0.0f : 1.0f / mb));
  // At a step of 0.02 and an effective mass of 1, the spring is capped at 2500 and the damper at
  // 50. Both caps need a step above zero.
  const float k = std::clamp(spring, 0.0f, meff / (dt * dt));
  const float c = std::clamp(damper, 0.0f, meff / dt);
  const glm::vec3 va = own->velocity();
  const glm::vec3 vb = other ? other->velocity() : glm::vec3(0.0f);
  // dir points from the own anchor to the other, so this is positive while the bodies move apart,
  // and the damper then adds to the pull.
  const float closing = glm::dot(vb - va, dir);
  const glm::vec3 force = dir * (k * excess + c * closing);
  if (!own->isKinematic()) own->addForceAtPosition(force, pa);
  if (other && !other->isKinematic()) other->addForceAtPosition(-force, pb);
}

void SpringJoint::keepApart(Rigidbody* own, Rigidbody* other) {
  auto idOf = [](Rigidbody* rb) { return rb && rb->link_.body ? rb->link_.body->id() : 0u; };
  const unsigned ownId = own ? idOf(own) : 0u;
  const unsigned otherId = other ? idOf(other) : 0u;
  // Ids are compared because the same Rigidbody can come back with a different body; 0 stands for
  // no body, as the world numbers them from 1.
  if (ownId == link_.apartOwnId && otherId == link_.apartOtherId) return;
  // Undo the old pair while both of its bodies still exist.
  Rigidbody* oldOwn = link_.apartOwn.get();
  Rigidbody* oldOther = link_.apartOther.get();
  if (oldOwn && oldOther && idOf(oldOwn) == link_.apartOwnId && idOf(oldOther) == link_.apartOtherId &&
      link_.apartOwnId != 0 && link_.apartOtherId != 0) {
    // Bullet keeps its ignore list per object, so each body has to be told about the other.
    oldOwn->link_.body->raw().setIgnoreCollisionCheck(&oldOther->link_.body->raw(), false);
    oldOther->link_.body->raw().setIgnoreCollisionCheck(&oldOwn->link_.body->raw(), false);
  }
  link_.apartOwn = Ref<Rigidbody>(own);
  link_.apartOther = Ref<Rigidbody>(other);
  link_.apartOwnId = ownId;
  link_.apartOtherId = otherId;
  if (ownId != 0 && otherId != 0) {
    own->link_.body->raw().setIgnoreCollisionCheck(&other->link_.body->raw(), true);
    other->link_.body->raw().setIgnoreCollisionCheck(&own->link_.body->raw(), true);
  }
}

void SpringJoint::onEnable() {
  if (PhysicsSystem* s = world().system<PhysicsSystem>()) {
    s->addJoint(*this);
  } else {
    warn_(kNoSystem, "SpringJoint on " + object().name() + ": no physics system; it does nothing");
  }
}

void SpringJoint::onDisable() {
  // An empty pair only undoes the last one, so the two bodies can collide again while the joint is
  // off.
  keepApart(nullptr, nullptr);
  if (link_.system) link_.system->removeJoint(*this);
}

SpringJoint::~SpringJoint() {
  if (link_.system) link_.system->removeJoint(*this);
}

}  // namespace platform
