#pragma once
// The security check: travellers queue up to the gate; the one at the gate carries hidden items that only
// the detector shows. Tap each item; every find sends him out and moves the queue up. Enough finds win;
// only the 60 s countdown loses.
#include <cstdint>
#include <vector>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "ui/hints/SwipeHintImage.h"

class DragableDetector;
class SecurityCheckCharacter;

class SecurityCheck_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(SecurityCheck_LevelManager)
 public:
  static constexpr const char* kTitle = "Use Detector To Find Hidden Items";
  static constexpr float kSeconds = 60.0f;
  static constexpr float kRayLength = 20.0f;
  static constexpr float kBetweenTravellers = 0.2f;
  static constexpr int kFindMs = 50;

  platform::Ref<DragableDetector> dragableDetector;
  uint32_t targetLayer = 0;
  int targetItems = 3;
  int currentItems = 0;
  // The queue from its back to its front: the last entry is nearest the gate.
  std::vector<platform::Ref<SecurityCheckCharacter>> securityCheckCharacters;
  std::vector<platform::Ref<platform::Object>> points1;  // stand points; index 5 is the gate
  std::vector<platform::Ref<platform::Object>> points2;  // the exit path
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<SwipeHintImage> swipeHint;
  platform::Ref<platform::Camera> mainCamera;

  void onStart() override;
  void onUpdate() override;

  void StartLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

  // Items to find by difficulty: 2, 2, 3, 4, and 4 beyond.
  static int DetectDiffucltyLevel(int difficulty);
  void RandomizeCharactersPos();
  // Asks for one move-up of the whole queue; asks made while one runs follow it, in turn.
  void MoveCharactersOnPoints();
  int advancesWaiting() const { return advancesWaiting_; }

 private:
  platform::Routine AdvanceQueue();
  void advanceOnce(std::vector<platform::Ref<SecurityCheckCharacter>>& leavers);
  void checkStartIndices();
  LevelTouch touch_;
  int advancesWaiting_ = 0;
  platform::RoutineHandle advancing_;
};
