#pragma once
// The helicopter-rescue level: floats with people bob on the sea, the helicopter flies across by itself,
// holding sinks it so its hook can grab a person; three rescues win, and so does the end of the flight.
#include <vector>

#include "core/LevelManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class HelicopterController;

class Helicopter_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(Helicopter_LevelManager)
 public:
  static constexpr const char* kTitle = "Hold To Go Down";
  static constexpr int kRescueVibrationMs = 50;
  static constexpr int kBadVibrationMs = 300;
  static constexpr float kPraiseAbove = 0.5f;

  platform::Ref<HelicopterController> helicopterController;
  platform::Ref<platform::Object> boatTemplate;
  std::vector<platform::Ref<platform::Object>> boatPoints;
  int targetCount = 3;
  int currentTargets = 0;
  platform::Ref<platform::ParticleSystem> endParticles;

  void onStart() override;

  void OnLevelAction(bool good) override;
  void LevelCompleted() override;
};
