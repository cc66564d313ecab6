/*
 * Derives world poses by walking up the parent chain on each query and converts world-space writes
 * back into the stored local values. Nothing is cached, so a change to a parent shows in the next
 * read of its children, at a cost that grows with depth. The free rotation helpers do the angle
 * and quaternion work, and the movement methods combine them with setPosition and setRotation.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/runtime/Object.h"

namespace platform {

namespace {

// -90 becomes 270 and 725 becomes 5. Values within 1e-4 of a full turn become 0, so rounding noise
// around zero does not show up as almost 360.
float wrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0.0f;
  return d;
}

}  // namespace

glm::quat eulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 quatToEuler(const glm::quat& qIn) {
  // Inverse of qy * qx * qz: read the rotation matrix.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // m[col][row]; for R = Ry Rx Rz: R[2][1] (row 1, col 2) = -sin(x).
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  // The clamp above keeps rounding from pushing the value past 1, where asin gives NaN.
  float x = std::asin(sx);
  float y, z;
  // Near x = 90 or -90 degrees the matrix elements read here shrink towards 0 and y and z can no
  // longer be told apart. The limit 0.9999 is reached at about 89.2 degrees.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put everything in y
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float len = glm::length(forward);
  // A zero or non-finite direction gives the identity rotation instead of spreading NaN.
  if (len < 1e-6f || !std::isfinite(len)) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = forward / len;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // forward parallel to up: pick any perpendicular right vector
    r = glm::cross(glm::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
  }
  // up need not be a unit vector or perpendicular to forward, so r is normalised here. The cross
  // product of f and r is then already unit length, and the columns r, u, f are the images of x, y
  // and z.
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-6f || lt < 1e-6f) return glm::quat(1, 0, 0, 0);
  return glm::rotation(from / lf, to / lt);
}

glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation; flipping the sign makes the blend take the shorter way round.
  glm::quat bb = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - t) + bb * t);
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
  return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

float angleBetween(const glm::quat& a, const glm::quat& b) {
  // The absolute value treats q and -q alike, and the min keeps acos in range. A dot of 0.7071
  // gives 2 * 45 = 90 degrees.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  if (angle < 1e-4f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3. The early return above keeps the division
  // away from zero.
  return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
  const glm::vec3 d = target - current;
  const float dist = glm::length(d);
  if (dist <= maxDistance || dist < 1e-9f) return target;  // lands exactly on the target
  return current + d / dist * maxDistance;
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  const Object* p = owner_->parent();
  return p ? p->transform().localToWorldMatrix() * localMatrix() : localMatrix();
}

// Needs a non-zero scale on each axis all the way up the chain, or the matrix has no inverse.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  const Object* p = owner_->parent();
  return p ? p->transform().transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  const Object* p = owner_->parent();
  // Normalised at each level so that rounding does not build up along a deep chain.
  return p ? glm::normalize(p->transform().rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
  const Object* p = owner_->parent();
  // Multiplies the scales axis by axis and ignores rotation between levels, so it is approximate
  // below a rotated parent with uneven scale.
  return p ? p->transform().lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& p) {
  const Object* parent = owner_->parent();
  localPosition_ = parent ? parent->transform().inverseTransformPoint(p) : p;
}

void Transform::setRotation(const glm::quat& r) {
  const Object* parent = owner_->parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->transform().rotation()) * r : r);
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  setPosition(p);
  setRotation(r);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::transformVector(const glm::vec3& local) const {
  // w = 0 drops the translation that w = 1 adds in transformPoint.
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}

void Transform::translate(const glm::vec3& delta, bool worldSpace) {
  // A local delta is only rotated, not scaled, so its length stays the distance moved in world
  // units.
  setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  const glm::quat q = eulerToQuat(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes; on the right, as below, about the
    // object's own.
    setRotation(q * rotation());
  } else {
    localRotation_ = glm::normalize(localRotation_ * q);
  }
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) < 1e-6f) return;
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Swings the offset from the point: around the origin and the y axis, 90 degrees takes (0, 0, 1)
  // to (1, 0, 0).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
  setRotation(lookRotation(worldTarget - position(), up));
}

}  // namespace platform
