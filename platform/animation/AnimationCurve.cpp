/*
 * Stores keyframes in time order and evaluates the cubic between the two around a given time. Keys
 * enter only through addKey, which keeps times distinct and ascending; evaluate's search and the
 * divisions in linearTangents rely on this. Slopes are stored, not derived on reading, so a
 * tangent pass must be run again after keys change.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& k : keys) addKey(k);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // From (0, 1) to (2, 5) the slope is 2. With equal times the second key replaces the first,
  // leaving a single key.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float value) {
  return AnimationCurve{{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::piecewiseLinear(std::initializer_list<std::pair<float, float>> points) {
  AnimationCurve c;
  for (const auto& [t, v] : points) c.addKey(t, v);
  c.linearTangents();
  return c;
}

AnimationCurve AnimationCurve::stepped(std::initializer_list<std::pair<float, float>> points) {
  AnimationCurve c;
  for (const auto& [t, v] : points) c.addKey(Keyframe{t, v, kStepped, kStepped});
  return c;
}

int AnimationCurve::addKey(const Keyframe& key) {
  // Finds the first key not earlier than the new one, so only that key can share its time.
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::removeKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

void AnimationCurve::smoothTangents() {
  const size_t n = keys_.size();
  if (n < 2) return;
  for (size_t i = 0; i < n; ++i) {
    // End keys stand in for their missing neighbour. For (0, 0), (1, 2), (3, 3) the slopes are 2,
    // 1 and 0.5.
    const Keyframe& a = keys_[i == 0 ? 0 : i - 1];
    const Keyframe& b = keys_[i + 1 == n ? n - 1 : i + 1];
    const float slope = b.time != a.time ? (b.value - a.value) / (b.time - a.time) : 0.0f;
    keys_[i].inTangent = keys_[i].outTangent = slope;
  }
}

void AnimationCurve::linearTangents() {
  auto& k = keys_;
  for (size_t i = 0; i + 1 < k.size(); ++i) {
    const float slope = (k[i + 1].value - k[i].value) / (k[i + 1].time - k[i].time);
    k[i].outTangent = slope;
    k[i + 1].inTangent = slope;
  }
  if (k.size() >= 2) {
    k.front().inTangent = k.front().outTangent;
    k.back().outTangent = k.back().inTangent;
  }
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN reads as the start
  if (time >= keys_.back().time) return keys_.back().value;
  // The time is now strictly inside the keys, so both neighbours exist.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  // Must come before the cubic, where an infinite slope times a zero weight would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite weights over s from 0 to 1; the slopes are per unit of time, hence the factor dt.
  // Rising from 0 to 10 over 2 with flat tangents, time 0.5 gives s = 0.25 and 1.5625.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace platform
