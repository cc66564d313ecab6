/*
 * Multiplies one frame's share of the turn onto the local rotation, so the speed holds at varying
 * frame rates.
 */
#include "scene/Rotate.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void Rotate::onUpdate() {
  // A zero axis cannot be normalized.
  if (glm::length(axis) <= 0.0f) return;
  const float degrees = speed * world().time().deltaTime;
  platform::Transform& t = transform();
  t.setLocalRotation(t.localRotation() * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}
