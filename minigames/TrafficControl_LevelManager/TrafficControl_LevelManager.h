#pragma once
// The traffic-control level: every car gets a drawn path, the start button sends them all off at once,
// enough arrivals at their own arrows win, and the first crash or short path loses.
#include <optional>
#include <vector>

#include "core/LevelManager.h"
#include "minigames/TrafficControl_LevelManager/RandomPointData.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Button.h"
#include "ui/hints/SwipeHintImage.h"

class TrafficCarPath;

class TrafficControl_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(TrafficControl_LevelManager)
 public:
  static constexpr const char* kTitle = "Draw Path To Move Cars To Arrow";
  static constexpr int kLossVibrationMs = 300;
  static constexpr int kArrivalVibrationMs = 75;
  static constexpr float kLossParticlesDelay = 0.5f;
  static constexpr float kLoseFlowDelay = 1.0f;

  std::vector<platform::Ref<TrafficCarPath>> trafficCarPaths;
  int carsCount = 2;
  int currentCarsCount = 0;
  std::vector<RandomPointData> leftPoints;
  std::vector<RandomPointData> rightPoints;
  platform::Ref<platform::Button> startButton;
  platform::Ref<platform::Button> resetButton;
  platform::Ref<platform::ParticleSystem> endParticles;
  platform::Ref<SwipeHintImage> swipeHint;  // parked over the first car
  platform::Ref<platform::Animator> characterAnimator;

  void onStart() override;

  void LevelCompleted() override;
  void OnLevelAction(bool good) override;

  void DrawingEnded();
  void OnStartButtonPressed();
  void OnResetButtonPressed();
  void PathEndedNoWin();

 private:
  void RandomizePositions();
  std::optional<int> GetRandomRightIndex();
  std::optional<int> GetRandomLeftIndex();
  std::optional<int> takeFreePoint(std::vector<RandomPointData>& points, const char* side);
  platform::Routine LossRoutine();
  void setButtonsUsable(bool start, bool reset);
};
