/*
 * Converts between world, viewport and screen points and builds the matrices and picking rays for
 * one camera. Viewport points run 0..1 across the camera's rectangle, and the screen conversions
 * are the viewport ones with pixelRect() applied, so both share one projection formula.
 * directionThrough() serves the perspective path and offsetThrough() the orthographic one; both
 * read the current transform and settings on each call, with nothing cached.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

namespace platform {

Camera* Camera::main(World& world) {
  Object* o = world.findMainCamera();
  return o ? o->getComponent<Camera>() : nullptr;
}

// An override counts when both sides are positive; the default of zero follows the input's screen
// size.
glm::vec2 Camera::targetSize() const {
  if (targetSize_.x > 0.0f && targetSize_.y > 0.0f) return targetSize_;
  return object().world().input().screenSize();
}

Rect Camera::pixelRect() const {
  glm::vec2 s = targetSize();
  return {rect_.x * s.x, rect_.y * s.y, rect_.z * s.x, rect_.w * s.y};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// Built from position and rotation alone, so the object's scale does not change the view. The flip
// is applied last, after the move into camera space.
glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
  float a = aspect();
  if (orthographic_) return glm::ortho(-orthoSize_ * a, orthoSize_ * a, -orthoSize_, orthoSize_, near_, far_);
  return glm::perspective(glm::radians(fov_), a, near_, far_);
}

// The result has length 1 along forward, so multiplying by a depth z lands on the plane z in
// front. With a 60 degree field of view and aspect 2, viewport (1, 0.5) gives forward + right *
// 1.155.
glm::vec3 Camera::directionThrough(glm::vec2 v) const {
  const Transform& t = transform();
  float tanY = std::tan(glm::radians(fov_) * 0.5f);
  float tanX = tanY * aspect();
  glm::vec2 ndc = v * 2.0f - 1.0f;
  return t.forward() + t.right() * (ndc.x * tanX) + t.up() * (ndc.y * tanY);
}

glm::vec3 Camera::offsetThrough(glm::vec2 v) const {
  const Transform& t = transform();
  glm::vec2 ndc = v * 2.0f - 1.0f;
  return t.right() * (ndc.x * orthoSize_ * aspect()) + t.up() * (ndc.y * orthoSize_);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& p) const {
  const Transform& t = transform();
  glm::vec3 q = p - t.position();
  float z = glm::dot(q, t.forward());
  float x = glm::dot(q, t.right()), y = glm::dot(q, t.up());
  glm::vec2 ndc;
  if (orthographic_) {
    ndc = {x / (orthoSize_ * aspect()), y / orthoSize_};
  } else {
    float tanY = std::tan(glm::radians(fov_) * 0.5f);
    // Points behind the camera mirror, as a projection does; callers check z.
    float zz = std::abs(z) > 1e-6f ? z : 1e-6f;
    ndc = {x / (zz * tanY * aspect()), y / (zz * tanY)};
  }
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z};
}

glm::vec3 Camera::viewportToScreenPoint(const glm::vec3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::screenToViewportPoint(const glm::vec3& s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& p) const {
  return viewportToScreenPoint(worldToViewportPoint(p));
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& v) const {
  const Transform& t = transform();
  glm::vec2 xy{v.x, v.y};
  if (orthographic_) return t.position() + offsetThrough(xy) + t.forward() * v.z;
  return t.position() + directionThrough(xy) * v.z;
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& s) const {
  return viewportToWorldPoint(screenToViewportPoint(s));
}

Ray Camera::viewportPointToRay(glm::vec2 v) const {
  const Transform& t = transform();
  if (orthographic_) return {t.position() + offsetThrough(v) + t.forward() * near_, t.forward()};
  // d is scaled by near_ before it is normalised; the other order would put the origin on a sphere
  // instead of the near plane.
  glm::vec3 d = directionThrough(v);
  return {t.position() + d * near_, glm::normalize(d)};
}

Ray Camera::screenPointToRay(glm::vec2 s) const {
  glm::vec3 v = screenToViewportPoint({s, 0.0f});
  return viewportPointToRay({v.x, v.y});
}

}  // namespace platform
