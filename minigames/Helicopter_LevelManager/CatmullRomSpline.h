#pragma once
// A uniform Catmull-Rom spline over values the caller refreshes in place, evaluated at positions in
// value-index units (clamped to the values). Fewer than three values still answer: one value is a
// constant and two a straight line, so a short rope never reads past its ends.
#include <vector>

class CatmullRomSpline {
 public:
  explicit CatmullRomSpline(const std::vector<float>& values) : values_(values) {}

  float GetValue(float position) const;

 private:
  static float Interpolate(float p, float q, float m0, float m1, float t);
  const std::vector<float>& values_;
};
