/*
 * Ties a 3D collider's life to the physics system: enabling registers it, setters ask for its
 * shape to be placed again, disabling parks it, and destruction removes it or gives up the body
 * kept for it.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Body3D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace platform {

void Collider::setIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider::setCenter(const glm::vec3& center) {
  center_ = center;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (!isFinite(localShape())) {
    warn_(0, std::string(typeName()) + " on " + object().name() + ": size is not a number; default used");
  }
  if (link_.system) link_.system->colliderChanged(*this);
}

Bounds Collider::bounds() const {
  Bounds b;
  const Body3D* body = link_.body;
  if (!body && link_.attached) body = link_.system ? link_.system->bodyOf(*link_.attached) : nullptr;
  // A body of the collider's own holds a single shape at index 0, so shapeIndex counts only on a
  // Rigidbody's body, where -1 must be stopped before it reaches shapeBounds().
  if (!body || (!link_.body && link_.shapeIndex < 0) || !body->inWorld()) {
    b.min = b.max = transform().position();
    return b;
  }
  body->shapeBounds(link_.body ? 0 : link_.shapeIndex, b.min, b.max);
  return b;
}

void Collider::onEnable() {
  if (PhysicsSystem* s = world().system<PhysicsSystem>()) {
    s->addCollider(*this);
  } else {
    log::warning(std::string(typeName()) + " on " + object().name() +
                 ": no physics system; it collides with nothing");
  }
}

void Collider::onDisable() {
  if (link_.system) link_.system->parkCollider(*this);
}

Collider::~Collider() {
  // A registered collider has system set and a parked one only parkedIn, so at most one branch
  // runs.
  if (link_.system) {
    link_.system->removeCollider(*this);
  } else if (link_.parkedIn) {
    link_.parkedIn->dropParked(*this);
  }
}

}  // namespace platform
