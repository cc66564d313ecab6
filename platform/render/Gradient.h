/*
 * Scans for the first key at or after t, so keys must already be in ascending time order; nothing
 * here sorts them.
 */
#pragma once
// Colour along 0..1 from sorted keys, linear between them and held past the ends.
#include <algorithm>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace platform {

struct GradientKey {
  float time = 0.0f;
  glm::vec4 color{1.0f};
};

struct Gradient {
  std::vector<GradientKey> keys{{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f)}};

  static Gradient twoColors(const glm::vec4& a, const glm::vec4& b) { return {{{0.0f, a}, {1.0f, b}}}; }

  glm::vec4 evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].time) {
        float span = keys[i].time - keys[i - 1].time;
        // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25, a quarter of the way to the later
        // colour.
        float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        return glm::mix(keys[i - 1].color, keys[i].color, f);
      }
    }
    return keys.back().color;
  }
};

}  // namespace platform
