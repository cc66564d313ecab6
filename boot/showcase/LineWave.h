/*
 * Places a row of points afresh on each update from the world clock alone, so no wave state
 * carries between frames; shaping at creation too gives the line its form before the first update.
 */
#pragma once
// Ripples a line renderer's points along a travelling sine wave (points in the object's space).
#include <cmath>

#include <glm/vec3.hpp>

#include "platform/render/LineRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

class LineWave : public platform::Component {
  PRECINCT_COMPONENT(LineWave)
 public:
  LineWave(float length, float amplitude, int points)
      : length_(length), amplitude_(amplitude), points_(points) {}

  void onCreate() override { shape(); }
  void onUpdate() override { shape(); }

 private:
  void shape() {
    platform::LineRenderer* line = object().getComponent<platform::LineRenderer>();
    if (!line) return;
    if (line->positionCount() != points_) line->setPositionCount(points_);
    const float t = static_cast<float>(world().time().time);
    for (int i = 0; i < points_; ++i) {
      // Needs at least two points, since the divisor is points_ - 1; with five, f runs 0, 0.25 up
      // to 1.
      const float f = static_cast<float>(i) / static_cast<float>(points_ - 1);
      const float x = (f - 0.5f) * length_;
      // 12.566 is about 4π, giving two full waves along the line; subtracting time moves the
      // crests towards +x.
      line->setPosition(i, {x, amplitude_ * std::sin(f * 12.566f - t * 3.0f), 0.0f});
    }
  }

  float length_, amplitude_;
  int points_;
};
