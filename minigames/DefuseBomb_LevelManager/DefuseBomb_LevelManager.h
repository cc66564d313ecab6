#pragma once
// The bomb defusal: a random bomb with three of its parts shown on panels; the player turns the bomb,
// unscrews its cover and taps the shown parts. Three right parts win; a wrong part costs a life; the last
// life or the countdown loses.
#include <vector>

#include "core/LevelManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "ui/hints/SwipeHintImage.h"

class BombHolder;

class DefuseBomb_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(DefuseBomb_LevelManager)
 public:
  static constexpr const char* kTitle = "Defuse Bomb";
  static constexpr float kCountdown = 40.0f;
  static constexpr int kWrongVibrationMs = 300;
  static constexpr int kRightVibrationMs = 75;

  platform::Ref<platform::Object> bombSpawnPoint;
  std::vector<platform::Ref<platform::Object>> bombTemplates;
  int targetItem = 3;
  int currentDoneItems = 0;
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<SwipeHintImage> swipeHint;
  platform::Ref<platform::Object> canvasInstructions;

  void onStart() override;

  void StartLevelPlaying() override;
  void PauseLevelPlaying() override;
  void ResumeLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

  BombHolder* bomb() const { return bomb_.get(); }

 private:
  void SpawnBomb();

  platform::Ref<BombHolder> bomb_;
  double lastShakeAt_ = -1e9;
};
