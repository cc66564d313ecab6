#pragma once
// Easing and turn helpers shared by the gauges.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/runtime/Transform.h"

namespace gauge {

inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

inline float lerp(float from, float to, float t) { return from + (to - from) * clamp01(t); }

inline glm::vec3 lerp(const glm::vec3& from, const glm::vec3& to, float t) {
  return from + (to - from) * clamp01(t);
}

// 3t² − 2t³ easing between from and to, t clamped.
inline float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return from * (1.0f - t) + to * t;
}

// t / duration that stays finite when the duration is zero or negative (the move is then instant).
inline float progress(float t, float duration) { return duration > 0.0f ? t / duration : 1.0f; }

inline glm::quat aboutZ(float degrees) { return platform::eulerToQuat({0.0f, 0.0f, degrees}); }

}  // namespace gauge
