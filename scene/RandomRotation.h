#pragma once
// Drifts its object to a new random orientation every 2 s (each Euler angle in [0, rotRange]).
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Component.h"

class RandomRotation : public platform::Component {
  PRECINCT_COMPONENT(RandomRotation)
 public:
  static constexpr float kPeriod = 2.0f;
  static constexpr float kTurnRate = 0.5f;  // of the turn per second

  float rotRange = 360.0f;
  float timer = 0.0f;
  glm::quat RandomRot{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat startRot{1.0f, 0.0f, 0.0f, 0.0f};

  void onStart() override;
  void onUpdate() override;

 private:
  glm::quat draw();
};
