#pragma once
// The car-chase level: hold to close in on the criminal's car, slide the finger to steer, ram it to win
// before the 40-second countdown runs out.
#include <glm/vec2.hpp>

#include "core/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class CarChaseEnemy;
class FingerFollower;

class CarChase_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(CarChase_LevelManager)
 public:
  static constexpr const char* kTitle = "Chase The Criminal Vechile";
  static constexpr float kCountdownSeconds = 40.0f;
  static constexpr int kHoldBuzzMs = 4;
  static constexpr int kRamVibrationMs = 75;
  static constexpr float kHoldSpeed = -1.5f;    // towards the criminal while the finger is down
  static constexpr float kReleaseSpeed = 2.5f;  // dropping back once it lifts

  platform::Ref<CarChaseEnemy> carChaseEnemy;
  platform::Ref<platform::Object> policeCar;
  glm::vec2 carXRange{-0.6f, 0.6f};
  glm::vec2 carZRange{-3.5f, 1.8f};
  float forwardSpeed = 1.0f;
  bool touchPressed = false;  // the police car's finger follower holds a finger
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<platform::AudioSource> audioSource;
  platform::Ref<platform::Camera> mainCamera;

  void onStart() override;
  void onUpdate() override;

  void StartLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

 private:
  void drive();

  // Steers the police car: the offset at the press at the car's camera distance (measured again at every
  // event), x only, clamped to carXRange; only presses made in play.
  platform::Ref<FingerFollower> steering_;
};
