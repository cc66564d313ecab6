#pragma once
// The parking-car level: the player draws a line from the police car to the finish line around the
// cones; one arrival wins, a cone costs a life.
#include <vector>

#include "core/LevelManager.h"
#include "minigames/kit/GroundPathDrawer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "ui/hints/SwipeHintImage.h"

class ParkingCar_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(ParkingCar_LevelManager)
 public:
  static constexpr const char* kTitle = "Move Car to Finish Line";
  static constexpr float kEndLineOffset = 0.13f;

  platform::Ref<platform::Object> endLine;
  std::vector<platform::Ref<platform::Object>> conesHolders;
  platform::Ref<GroundPathDrawer> lineDrawer;
  platform::Ref<SwipeHintImage> swipeHint;  // parked over the car
  int targetCars = 1;
  int currentCars = 0;
  platform::Ref<platform::ParticleSystem> endParticles;

  void onStart() override;

  void StartLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

 private:
  void RandomizeObstacles();
};
