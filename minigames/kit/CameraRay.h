#pragma once
// Picking through a camera: the ray from the camera through a screen point against a layer mask, and
// screen points turned into world points at a depth in front of the camera.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {
class Camera;
class Collider;
class Object;
class World;
}  // namespace platform

constexpr float kPickLength = 100.0f;  // the levels' usual ray length, in metres

struct CameraPick {
  platform::Object* object = nullptr;  // the collider's object; null when nothing was hit
  platform::Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0.0f;  // from the camera's near plane
  explicit operator bool() const { return object != nullptr; }
};

// The nearest collider on `layerMask` (a bit per layer) under the screen point, at most `maxLength` from
// the near plane. Nothing without a physics system.
CameraPick pick(platform::World& world, const platform::Camera& camera, glm::vec2 screenPoint,
                uint32_t layerMask, float maxLength = kPickLength, bool hitTriggers = true);

// The first T on the picked object or up its parents (a collider often sits on a child mesh).
template <class T>
T* pickComponent(platform::World& world, const platform::Camera& camera, glm::vec2 screenPoint,
                 uint32_t layerMask, float maxLength = kPickLength);

// The world point under the screen point, `depth` in front of the camera (along its forward axis).
glm::vec3 screenToWorld(const platform::Camera& camera, glm::vec2 screenPoint, float depth);

// Depths a level measures an object at: straight-line distance from the camera, or along its forward axis.
float distanceFromCamera(const platform::Camera& camera, const glm::vec3& worldPoint);
float screenDepth(const platform::Camera& camera, const glm::vec3& worldPoint);

// True when `hit` is `owner` or one of its descendants.
bool isSelfOrChild(const platform::Object& hit, const platform::Object& owner);

#include "platform/runtime/Object.h"

template <class T>
T* pickComponent(platform::World& world, const platform::Camera& camera, glm::vec2 screenPoint,
                 uint32_t layerMask, float maxLength) {
  const CameraPick hit = pick(world, camera, screenPoint, layerMask, maxLength);
  return hit ? hit.object->getComponentInParent<T>() : nullptr;
}
