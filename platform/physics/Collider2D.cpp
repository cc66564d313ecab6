/*
 * Registers a 2D collider with the physics system while it is enabled and reports trigger and
 * offset changes to it. Unlike a 3D collider, it is removed outright when disabled, not parked.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace platform {

void Collider2D::setIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider2D::setOffset(const glm::vec2& offset) {
  offset_ = offset;
  shapeChanged();
}

void Collider2D::shapeChanged() {
  if (link_.system) link_.system->collider2DChanged(*this);
}

void Collider2D::onEnable() {
  if (PhysicsSystem* s = world().system<PhysicsSystem>()) {
    s->addCollider2D(*this);
  } else {
    log::warning(std::string(typeName()) + " on " + object().name() +
                 ": no physics system; it collides with nothing");
  }
}

void Collider2D::onDisable() {
  if (link_.system) link_.system->removeCollider2D(*this);
}

Collider2D::~Collider2D() {
  // The system's own destructor clears link_, so a collider that outlives it makes no call here.
  if (link_.system) link_.system->removeCollider2D(*this);
}

}  // namespace platform
