#pragma once
// The crossing: the barrier the player holds down, the warden's arm, and the two endless spawners (cross
// traffic, and the controlled cars, at most maxActiveCars of them on the route at once).
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class LevelManager;

class WardenLevel : public platform::Component {
  PRECINCT_COMPONENT(WardenLevel)
 public:
  static constexpr const char* kDuplicateError = "Warden Level Error";
  static constexpr float kBarrierSeconds = 0.3f;
  static constexpr int kCrossTrafficPool = 0;
  static constexpr int kFirstControlledPool = 1;  // looks 1 and 2
  static constexpr int kControlledPoolEnd = 3;    // random integer in [1, 3)
  static constexpr int kCrashPool = 3;

  static platform::Ref<WardenLevel> instance;

  platform::Ref<platform::Animator> animator;
  glm::vec2 buttonPressRange{-0.04f, 0.01f};  // local y held down, released
  platform::Ref<platform::Object> buttonPress;
  platform::Ref<platform::Collider> buttonCollider;
  glm::vec3 normalCarRotation{0.0f};
  platform::Ref<platform::Object> normalSpawnPoint;
  glm::vec2 normalSpawnDelay{1.5f, 3.0f};
  platform::Ref<platform::Object> pressSpawnPoint;
  std::vector<platform::Ref<platform::Object>> wayPoints;
  glm::vec2 pressSpawnDelay{1.5f, 3.0f};
  int maxActiveCars = 5;
  int currentActiveCars = 0;
  float time = 0.0f;
  bool pressed = false;
  platform::Ref<LevelManager> levelManager;

  void onCreate() override;
  void onStart() override;
  void onCloned(const platform::CloneMap& map) override;

  void TouchPress();
  void TouchRelease();
  // One controlled car's slot comes free (it passed the target or left the road); never below zero.
  void CarReachedEnd();
  glm::vec3 GetButtonPos() const;

 private:
  bool levelPlaying() const;
  void moveBarrier(bool down);
  platform::Routine MoveButton(bool down);
  platform::Routine SpawnRoutine();
  platform::Routine PressCarLoop();

  platform::RoutineHandle barrierRoutine_;
};
