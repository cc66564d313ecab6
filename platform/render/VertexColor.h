#pragma once
// A colour as the four bytes a vertex carries: clamped to 0..1 and rounded.
#include <algorithm>
#include <cstdint>

#include <glm/vec4.hpp>

namespace platform {

inline void packColor(uint8_t out[4], const glm::vec4& c) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(std::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace platform
