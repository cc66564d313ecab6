#pragma once
// The rescue helicopter: flies itself from the start point's x to the end point's x over 1 / HeliSpeed
// seconds; holding a finger down sinks it and lifting it climbs, within movingRange; the level's end
// makes it climb for 0.75 s.
#include <glm/vec2.hpp>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class HelicopterController : public platform::Component {
  PRECINCT_COMPONENT(HelicopterController)
 public:
  static constexpr int kHoldBuzzMs = 5;
  static constexpr float kEndClimbSeconds = 0.75f;

  platform::Ref<platform::Object> holdJoint;
  glm::vec2 movingRange{0.0f, 1.0f};  // local y
  float verticalSpeed = 0.1f;
  float HeliSpeed = 1.0f;
  platform::Ref<platform::Object> startPoint;
  platform::Ref<platform::Object> endpoint;
  float movingFloat = 0.0f;
  platform::Ref<LevelManager> levelManager;
  bool touchPressed = false;

  void onStart() override;
  void onUpdate() override;

  void LevelCompleted();

 private:
  platform::Routine LevelCompltedHeli();
  void climb(float dt, float direction);
  LevelTouch touch_;
};
