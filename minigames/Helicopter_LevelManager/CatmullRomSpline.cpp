/*
 * Reads a smooth curve through a list of floats at a fractional index: GetValue picks the segment
 * and its end slopes, and one cubic joins them.
 */
#include "minigames/Helicopter_LevelManager/CatmullRomSpline.h"

#include <algorithm>
#include <cmath>

float CatmullRomSpline::Interpolate(float p, float q, float m0, float m1, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return p + m0 * t + (3.0f * q - 3.0f * p - 2.0f * m0 - m1) * t2 + (2.0f * p - 2.0f * q + m0 + m1) * t3;
}

float CatmullRomSpline::GetValue(float position) const {
  const std::vector<float>& v = values_;
  const int n = static_cast<int>(v.size());
  if (n == 0) return 0.0f;
  const float last = static_cast<float>(n - 1);
  // NaN is caught first, since clamp would let it through to the integer cast.
  const float at = std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, last);
  if (n == 1) return v[0];
  if (n == 2) return v[0] + (v[1] - v[0]) * at;
  const int i = static_cast<int>(std::floor(at));
  if (i == 0) return Interpolate(v[0], v[1], (v[1] - v[0]) * 0.5f, (v[2] - v[0]) * 0.5f, at);
  if (i < n - 2) {
    const size_t k = static_cast<size_t>(i);
    return Interpolate(v[k], v[k + 1], (v[k + 1] - v[k - 1]) * 0.5f, (v[k + 2] - v[k]) * 0.5f,
                       at - static_cast<float>(i));
  }
  // The last segment also serves the very end: at position n - 1 the fraction is 1, which lands on
  // the last value.
  const size_t a = static_cast<size_t>(n - 3), b = a + 1, c = a + 2;
  return Interpolate(v[b], v[c], (v[c] - v[a]) * 0.5f, (v[c] - v[b]) * 0.5f, at - static_cast<float>(n - 2));
}
