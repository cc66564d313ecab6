#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsSystem.h"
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
  if (link_.system) link_.system->colliderChanged(*this);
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
  if (link_.system) link_.system->removeCollider(*this);
}

Collider::~Collider() {
  if (link_.system) link_.system->removeCollider(*this);
}

}  // namespace platform
