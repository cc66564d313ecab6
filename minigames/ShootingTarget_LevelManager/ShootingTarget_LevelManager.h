#pragma once
// The target-shooting level: drag the crosshair over the range and lift to fire; a shot lined up with a
// standing target adds 0.4 of a target's worth, three targets' worth win, the 35 s countdown loses.
#include <cstdint>

#include <glm/vec4.hpp>

#include "core/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class ShootingTarget_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(ShootingTarget_LevelManager)
 public:
  static constexpr const char* kTitle = "Shoot Targets";
  static constexpr float kCountdown = 35.0f;
  static constexpr float kHitProgress = 0.4f;
  static constexpr float kShotRange = 100.0f;
  static constexpr int kShotVibrationMs = 50;
  static constexpr int kTargetVibrationMs = 75;
  static constexpr float kPraiseAbove = 0.65f;  // a draw above this shows praise words, else particles
  static constexpr int kBulletPool = 0;
  static constexpr int kImpactPool = 1;

  bool canFire = false;
  uint32_t targetLayer = 0;
  int targetCount = 3;
  int currentPaperCount = 0;
  float currrentPaperValue = 0.0f;
  platform::Ref<platform::Object> shottingCircle;  // carries the kit's FingerFollower
  glm::vec4 xyRange{-1.0f, 1.0f, -1.0f, 1.0f};     // x min, x max, y min, y max
  float castDistance = 0.0f;
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<platform::AudioSource> fireSound;
  platform::Ref<platform::Camera> mainCamera;

  void onStart() override;

  void StartLevelPlaying() override;
  void OnLevelProgress(float value) override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

  // The shot from where the crosshair stands; the crosshair's lift calls it.
  void Fire();
};
