#pragma once
// A collectible that drifts over the HUD from one random spot to the next, pausing 1 s at each:
// the flying key and the flying heart.
#include <glm/vec2.hpp>

#include "core/FlyingPickup.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/RectTransform.h"

class WanderingPickup : public FlyingPickup {
 public:
  static constexpr int kRangeX = 500;  // targets in [-500, 500) x [-850, 850), anchored units
  static constexpr int kRangeY = 850;
  static constexpr float kArrived = 2.0f;
  static constexpr float kPauseSeconds = 1.0f;

  float speed = 50.0f;  // smoothing time of each wander step = frame time x speed
  platform::Ref<platform::RectTransform> rectTransform;

  glm::vec2 velocity() const { return velocity_; }

 protected:
  glm::vec2 randomTarget();
  // Puts the pickup at a random spot and starts drifting.
  void beginWander();
  // Called at the start of every moving frame but the first of each leg; false stops the wander.
  virtual bool keepWandering() { return true; }

 private:
  platform::Routine Wander();
  glm::vec2 velocity_{0.0f};
  platform::RoutineHandle wander_;
};

// Critically damped approach of current towards target; velocity carries over between calls.
glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime, float dt);
