/*
 * Draws integers, floats and points from four 32-bit words of state. setSeed fills the state,
 * nextU32 advances it, and every other draw is built on nextU32, some using a varying number of
 * calls.
 */
#include "platform/runtime/Random.h"

#include <cmath>

namespace platform {

namespace {

uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 31, since a shift by 32 is undefined.
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::setSeed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  const uint64_t a = splitmix64(x), b = splitmix64(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would yield zeros forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::nextU32() {
  const uint32_t result = rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Random::range(int a, int b) {
  // An empty range draws nothing, so the sequence does not advance.
  if (b <= a) return a;
  // Widened to 64 bits because b - a can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps the draw exactly uniform.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t v;
  do {
    v = nextU32();
  } while (v >= limit);
  return static_cast<int>(a + static_cast<int64_t>(v % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 can come out.
  return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

float Random::range(float a, float b) {
  const float v = a + (b - a) * value();
  // Rounding must not leave [a, b].
  if (a <= b) return v < a ? a : (v > b ? b : v);
  return v > a ? a : (v < b ? b : v);
}

glm::vec2 Random::insideUnitCircle() {
  for (;;) {
    glm::vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

glm::vec3 Random::insideUnitSphere() {
  for (;;) {
    glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

glm::vec3 Random::onUnitSphere() {
  for (;;) {
    glm::vec3 p = insideUnitSphere();
    const float l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    // Very short vectors are redrawn, as dividing by a length near zero is inaccurate or
    // undefined.
    if (l > 1e-4f) return p / l;
  }
}

}  // namespace platform
