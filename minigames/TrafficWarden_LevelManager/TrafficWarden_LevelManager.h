#pragma once
// The traffic-warden level: hold to lower the barrier and let the queue across the cross traffic;
// enough cars through win, the first crash loses at once.
#include <vector>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class WardenLevel;

class TrafficWarden_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(TrafficWarden_LevelManager)
 public:
  static constexpr const char* kTitle = "Hold To Move Car Traffic";
  static constexpr int kPassVibrationMs = 75;
  static constexpr int kCrashVibrationMs = 300;
  static constexpr float kLoseFlowDelay = 1.15f;

  std::vector<platform::Ref<platform::Object>> levelTemplates;
  platform::Ref<WardenLevel> wardenLevel;
  int targetCars = 12;
  int currentCars = 0;
  platform::Ref<platform::ParticleSystem> endParticles;

  // Cars to get through for a difficulty value: 0 and 1 → 8, 2 → 10, 3 → 12, any other → 14.
  static int TargetCarsFor(int difficulty);

  void onStart() override;
  void onUpdate() override;

  void StartLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

 private:
  void DecideDifficultyLevel();
  void LossLevel();

  LevelTouch touch_;
};
