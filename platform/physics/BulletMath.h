#pragma once
// Conversions between GLM and Bullet values; internal to the physics module.
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform::bt {

inline btVector3 vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion quat(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat quat(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform pose(const glm::vec3& p, const glm::quat& r) { return btTransform(quat(r), vec(p)); }

}  // namespace platform::bt
