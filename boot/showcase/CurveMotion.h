#pragma once
// Moves its object through an offset read from one curve per axis, looping over the curves' length:
// motion shaped by keyframes and tangents rather than by an animator.
#include <cmath>

#include <glm/vec3.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

class CurveMotion : public platform::Component {
  PRECINCT_COMPONENT(CurveMotion)
 public:
  CurveMotion(platform::AnimationCurve x, platform::AnimationCurve y, float period)
      : x_(std::move(x)), y_(std::move(y)), period_(period) {}

  void onStart() override { origin_ = object().transform().localPosition(); }
  void onUpdate() override {
    const float t = static_cast<float>(std::fmod(world().time().time, static_cast<double>(period_)));
    object().transform().setLocalPosition(origin_ + glm::vec3(x_.evaluate(t), y_.evaluate(t), 0.0f));
  }

 private:
  platform::AnimationCurve x_, y_;
  float period_;
  glm::vec3 origin_{0.0f};
};
