/*
 * Converts between screen points, world points and depths through a given camera, and picks
 * colliders along its rays. It keeps no state, and an empty CameraPick stands for every kind of
 * miss.
 */
#include "minigames/kit/CameraRay.h"

#include <glm/geometric.hpp>

#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/World.h"

CameraPick pick(platform::World& world, const platform::Camera& camera, glm::vec2 screenPoint,
                uint32_t layerMask, float maxLength, bool hitTriggers) {
  auto* physics = world.system<platform::PhysicsSystem>();
  if (!physics) return {};
  const auto hit = physics->raycast(camera.screenPointToRay(screenPoint), maxLength, layerMask, hitTriggers);
  // A hit without an object counts as a miss, since CameraPick is tested by its object.
  if (!hit || !hit->object) return {};
  return {hit->object, hit->collider, hit->point, hit->distance};
}

glm::vec3 screenToWorld(const platform::Camera& camera, glm::vec2 screenPoint, float depth) {
  return camera.screenToWorldPoint({screenPoint, depth});
}

// Off the view axis this exceeds screenDepth: a point 4 ahead and 3 to the side is at distance 5
// but depth 4.
float distanceFromCamera(const platform::Camera& camera, const glm::vec3& worldPoint) {
  return glm::distance(camera.transform().position(), worldPoint);
}

float screenDepth(const platform::Camera& camera, const glm::vec3& worldPoint) {
  return camera.worldToScreenPoint(worldPoint).z;
}

bool isSelfOrChild(const platform::Object& hit, const platform::Object& owner) {
  // The walk starts at the hit itself, so the owner's own collider counts, and it ends past the
  // root.
  for (const platform::Object* o = &hit; o; o = o->parent()) {
    if (o == &owner) return true;
  }
  return false;
}
