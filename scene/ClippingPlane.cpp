/*
 * Publishes the object's position and up direction to its renderers' materials, then may tilt the
 * object to match the ground below.
 */
#include "scene/ClippingPlane.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void ClippingPlane::onUpdate() {
  platform::Transform& t = transform();
  const glm::vec4 position(t.position(), 0.0f);
  const glm::vec4 normal(t.up(), 0.0f);
  for (const auto& renderer : renderers) {
    platform::MeshRenderer* r = renderer.get();
    if (!r || !r->sharedMaterial()) continue;
    r->sharedMaterial()->setVector(kPositionName, position);
    r->sharedMaterial()->setVector(kNormalName, normal);
  }
  // The tilt comes after the values are sent, so the materials receive it on the next update.
  if (!followGravity) return;
  platform::PhysicsSystem* physics = world().system<platform::PhysicsSystem>();
  if (!physics) return;
  const auto hit = physics->raycast({t.position(), {0.0f, -1.0f, 0.0f}});
  // A zero normal cannot be normalised and would spoil the rotation, so such a hit is ignored.
  if (hit && glm::length(hit->normal) > 0.0f)
    t.setRotation(glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(hit->normal)));
}
