/*
 * Turns the first contact with the tagged object into a lasting attachment and ignores later
 * contacts.
 */
#include "minigames/Donutes_LevelManager/SweetItem.h"

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Object.h"

void SweetItem::onCollisionEnter(const platform::Collision& collision) {
  if (stuck_ || !collision.compareTag("Player")) return;
  stuck_ = true;
  object().setParent(collision.object, true);
  // Kinematic, so physics no longer moves it away from its new parent.
  if (platform::Rigidbody* body = object().getComponent<platform::Rigidbody>()) body->setIsKinematic(true);
}
