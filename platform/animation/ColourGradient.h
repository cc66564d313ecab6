#pragma once
// A colour (RGBA) over a 0–1 position: linear between keys, the end keys held beyond them. An empty
// gradient reads opaque white, so it can multiply a colour without changing it.
#include <initializer_list>
#include <vector>

#include <glm/vec4.hpp>

namespace platform {

struct ColourKey {
  float position = 0.0f;
  glm::vec4 colour{1.0f};
};

class ColourGradient {
 public:
  ColourGradient() = default;
  ColourGradient(std::initializer_list<ColourKey> keys);

  static ColourGradient between(const glm::vec4& from, const glm::vec4& to) { return {{0, from}, {1, to}}; }
  // Colour stays, alpha goes from `from` to `to` — the usual fade-out over a particle's life.
  static ColourGradient fade(float from = 1.0f, float to = 0.0f) {
    return {{0, {1, 1, 1, from}}, {1, {1, 1, 1, to}}};
  }

  glm::vec4 evaluate(float position) const;
  void addKey(float position, const glm::vec4& colour);
  const std::vector<ColourKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<ColourKey> keys_;
};

}  // namespace platform
