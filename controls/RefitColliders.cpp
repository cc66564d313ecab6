/*
 * Writes each collider's own centre back to it, so the local offset stays while the shape is
 * remade.
 */
#include "controls/RefitColliders.h"

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/runtime/Object.h"

void refitColliders(platform::Object& root) {
  std::vector<platform::Collider*> colliders;
  root.getComponentsInChildren<platform::Collider>(colliders);
  for (platform::Collider* c : colliders) c->setCenter(c->center());  // any setter rebuilds the shape
}
