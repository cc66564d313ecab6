#pragma once
// One seeded generator (xoshiro128**). Integers in [a, b), floats in [a, b]; identical on every
// platform and standard library, so a seed replays a run exactly.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint32_t nextU32();
  int range(int a, int b);        // uniform in [a, b); a when b <= a
  float range(float a, float b);  // uniform in [a, b], both ends included
  float value();                  // [0, 1]
  glm::vec2 insideUnitCircle();
  glm::vec3 insideUnitSphere();
  glm::vec3 onUnitSphere();

 private:
  uint64_t seed_ = 1;
  uint32_t s_[4] = {};
};

}  // namespace platform
