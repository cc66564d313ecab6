#pragma once
// The criminal's car: swerves to a random lane every timeToChange seconds, playing or not, until the
// level switches it off on the ram.
#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

class CarChaseEnemy : public platform::Component {
  PRECINCT_COMPONENT(CarChaseEnemy)
 public:
  static constexpr float kSwerveSeconds = 0.5f;
  static constexpr float kMinInterval = 1.0f;
  static constexpr float kMaxInterval = 2.0f;

  glm::vec2 carXRange{-0.6f, 0.6f};
  float currentTime = 0.0f;
  float timeToChange = 0.0f;

  void onStart() override;
  void onUpdate() override;

  platform::Routine MoveTo(float xPos);
};
