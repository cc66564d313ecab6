#pragma once
// Base of every level controller: the contract between one mini-game and the game flow. Exactly one
// controller per level scene registers as LevelManager::instance.
#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class LevelManager : public platform::Component {
 public:
  static platform::Ref<LevelManager> instance;

  int diffectlyLevel = 0;
  bool isPlaying = false;
  bool isKeyFlying = true;
  float levelDifucltySpeed = 1.0f;
  int currentLosses = 0;

  // The registration happens at creation, so the game flow finds it in the frame the scene loads.
  void onCreate() override;

  // Overrides call LevelManager::StartLevelPlaying() so the start is traced and isPlaying set.
  virtual void StartLevelPlaying();
  virtual void StopLevelPlaying();
  virtual void PauseLevelPlaying() {}
  virtual void ResumeLevelPlaying() {}
  virtual void LevelCompleted() {}
  virtual void OnLevelAction(bool good) { (void)good; }
  virtual void OnLevelAction(const platform::Transform& trans) { (void)trans; }
  virtual void OnBadLevelAction() {}
  virtual void OnBadLevelAction(const platform::Transform& trans) { (void)trans; }
  virtual void OnLevelProgress(float value) { (void)value; }

  // The registered controller, or null after logging that `what` was skipped for want of one.
  static LevelManager* Current(const char* what);

 protected:
  bool isKeySpawned = false;
};
