#pragma once
// The suspect line-up: pan along the row, tap a suspect to bring him forward, arrest him. The one the
// evidence board describes wins; anyone else, or the 50 s running out, loses.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "ui/hints/SwipeHintImage.h"

class CameraPan;
class EvidenceBoard;
class SuspectCharacter;

class LineUp_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(LineUp_LevelManager)
 public:
  static constexpr const char* kTitle = "Check Clues To Find The Criminal";
  static constexpr float kSeconds = 50.0f;
  static constexpr float kRayLength = 100.0f;
  static constexpr float kTapSlop = 0.1f;  // pixels: a touch that ends this close to its start is a tap
  static constexpr float kCentreSeconds = 0.25f;
  static constexpr float kVerdictDelay = 0.75f;
  static constexpr int kWinMs = 75;
  static constexpr int kLoseMs = 300;

  platform::Ref<EvidenceBoard> evidenceBoard;
  uint32_t characterLayer = 0;
  std::vector<platform::Ref<platform::Object>> character;
  glm::vec2 camXRange{-0.3f, 0.3f};
  float camSpeed = 1.0f;
  platform::Ref<platform::Object> arrestButton;
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<SwipeHintImage> swipeHint;
  platform::Ref<platform::AudioSource> audioSource;
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
  platform::Ref<platform::Camera> mainCamera;
  platform::Ref<CameraPan> cameraPan;  // on the main camera: pans within camXRange, centres on a suspect
  platform::Ref<SuspectCharacter> suspectCharacter;
  bool stopMoving = false;

  void onStart() override;
  void onUpdate() override;

  void StartLevelPlaying() override;
  void LevelCompleted() override;
  void OnLevelAction(bool good) override;

  void ArrestButton();
  void RandomizeCharactersPositions();

  // A direction of unit length, or zero for a zero vector (the finger back where it began).
  static glm::vec3 normalisedOrZero(const glm::vec3& v);

 private:
  platform::Routine CenterCameraTo(float targetPosX);
  platform::Routine WaitToEndLevel(bool win);
  void setArrestButton(bool shown);
  LevelTouch touch_;
};
