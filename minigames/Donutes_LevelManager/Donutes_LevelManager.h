#pragma once
// The donut level: fry, ice and sprinkle one donut at three stations in a row. After each station the
// donut hops onto the plate and the camera, the plate and the cup mascot move on. It cannot be lost.
#include "core/LevelManager.h"
#include "minigames/Donutes_LevelManager/DonutState.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class CameraPan;
class Donut;
class DonutSyrup;
class DonutSweet;

class Donutes_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(Donutes_LevelManager)
 public:
  static constexpr const char* kTitle = "Lets Make Donuts";
  static constexpr float kFryPause = 0.5f;
  static constexpr float kJumpSeconds = 0.5f;
  static constexpr float kJumpHeight = 0.3f;
  static constexpr float kPlateLift = 0.0025f;
  static constexpr float kPanSeconds = 0.75f;
  static constexpr int kStationVibrationMs = 70;
  static constexpr int kBadVibrationMs = 300;

  DonutState donutState = DonutState::fry;
  platform::Ref<Donut> donut;
  platform::Ref<platform::Object> plate;
  platform::Ref<DonutSyrup> donutSyrup;
  platform::Ref<DonutSweet> donutSweet;
  platform::Ref<platform::Camera> mainCamera;  // carries the CameraPan, with the plate as its rider
  float fryCam = 0.0f;
  float syrupCam = 0.0f;
  float sweetsCam = 0.0f;
  platform::Ref<platform::Animator> cupAnimator;
  platform::Ref<platform::ParticleSystem> endParticles;

  void onStart() override;

  void StartLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void OnBadLevelAction() override;
  void LevelCompleted() override;

  // A station has reported and its hand-over (hop, pan, arming the next) is under way.
  bool changingStation() const { return changing_; }

 private:
  platform::Routine FryDone();
  platform::Routine SyrupDone();
  platform::Routine SweetsDone();
  platform::Routine JumpToPlate();
  platform::Routine MoveCam(float to);
  platform::Routine MoveCupToPosition(float from, float to);
  void slider(float value);

  bool changing_ = false;
};
