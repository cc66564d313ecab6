#pragma once
// The fake-money level: banknotes on a table, some fake, each fake with a small defect mark. Look with
// the magnifying glass, tap every fake; a genuine note tapped costs a life.
#include <cstdint>
#include <vector>

#include "core/LevelManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "ui/hints/SwipeHintImage.h"

class DollarItem;

class ScanDollars_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(ScanDollars_LevelManager)
 public:
  static constexpr const char* kTitle = "Detect Fake Money";
  static constexpr float kRayLength = 10.0f;
  static constexpr int kFindScore = 15;
  static constexpr int kFindMs = 75;
  static constexpr int kWrongMs = 250;

  std::vector<platform::Ref<DollarItem>> baskets;
  int faultDollarsCount = 2;
  platform::Ref<platform::Object> magnifierGlass;
  platform::Ref<platform::Camera> mainCam;
  uint32_t targetLayer = 0;
  uint32_t toolLayer = 0;  // presses that land on a drag tool belong to the tool, not to the note under it
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<SwipeHintImage> swipeHint;
  int doneFaultBaskets = 0;

  void onStart() override;
  void onUpdate() override;

  void StartLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

  void RandomizePositions();
  // The number of fakes the level waits for: faultDollarsCount, or the real number when they differ.
  int fakesToFind() const { return fakesToFind_; }

 private:
  void checkFakeCount();
  int fakesToFind_ = 0;
};
