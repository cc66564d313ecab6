#pragma once
// Position, rotation and scale of an object, relative to its parent. World values are derived from
// the parent chain on demand. Axes: y up, x right, +z forward.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Object;

// Quaternion helpers the game uses by name.
glm::quat eulerToQuat(const glm::vec3& degrees);  // rotate z, then x, then y
glm::vec3 quatToEuler(const glm::quat& q);        // degrees, each in [0, 360)
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to);
glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t);  // normalised lerp, t clamped to [0, 1]
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);  // t clamped to [0, 1]
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
float angleBetween(const glm::quat& a, const glm::quat& b);  // degrees

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}

  // Local (relative to the parent).
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  void setLocalRotation(const glm::quat& r) { localRotation_ = glm::normalize(r); }
  void setLocalScale(const glm::vec3& s) { localScale_ = s; }
  glm::vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
  void setLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = eulerToQuat(degrees); }

  // World.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& r);
  glm::vec3 eulerAngles() const { return quatToEuler(rotation()); }
  void setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::mat4 localMatrix() const;

  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const;  // rotation only
  glm::vec3 inverseTransformDirection(const glm::vec3& world) const;
  glm::vec3 transformVector(const glm::vec3& local) const;  // rotation and scale

  void translate(const glm::vec3& delta, bool worldSpace = false);
  void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
  void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void lookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

  Object& object() const { return *owner_; }

 private:
  friend class Object;
  Object* owner_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace platform
