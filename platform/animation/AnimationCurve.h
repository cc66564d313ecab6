#pragma once
// A float over time: keyframes with in/out tangents, Hermite between keys, the first and last values
// held outside the keys. An empty curve reads 0.
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace platform {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key; infinity holds the value until the next key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);  // flat tangents at both ends
  static AnimationCurve constant(float t0, float t1, float value);
  // Straight segments through (time, value) points, given in any order.
  static AnimationCurve piecewiseLinear(std::initializer_list<std::pair<float, float>> points);
  // Keys that hold their value until the next one (no interpolation).
  static AnimationCurve stepped(std::initializer_list<std::pair<float, float>> points);

  float evaluate(float time) const;

  // Keeps the keys sorted by time; a key at an existing time replaces it. Returns its index.
  int addKey(const Keyframe& key);
  int addKey(float time, float value) { return addKey(Keyframe{time, value, 0.0f, 0.0f}); }
  void removeKey(int index);
  void clear() { keys_.clear(); }
  // Catmull-Rom style slopes from the neighbours (end keys take the slope to their neighbour).
  void smoothTangents();
  // Straight segments between the keys (each key's slopes point at its neighbours).
  void linearTangents();

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  static constexpr float kStepped = std::numeric_limits<float>::infinity();

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace platform
