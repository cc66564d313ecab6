#pragma once
// Bounds given as a level's (min, max) field. A reversed pair bounds the same interval, so a scene value
// typed the wrong way round still holds the object in place instead of misbehaving.
#include <algorithm>
#include <optional>

#include <glm/vec2.hpp>

inline float clampToRange(float v, const std::optional<glm::vec2>& range) {
  if (!range) return v;
  return std::clamp(v, std::min(range->x, range->y), std::max(range->x, range->y));
}
