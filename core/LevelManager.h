#pragma once
// Base of every level controller: the contract between one mini-game and the game flow. Exactly one
// controller per level scene registers as LevelManager::instance. The level's outcome lives here, in one
// state; components report through reportAction/reportBadAction/reportProgress, and win() and lose() are
// the one path each to the end of the level.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

enum class LevelState { Intro, Playing, Paused, Won, Lost };

const char* levelStateName(LevelState state);

class LevelManager : public platform::Component {
 public:
  LevelManager() = default;
  LevelManager(const LevelManager&) = delete;
  LevelManager& operator=(const LevelManager&) = delete;

  static platform::Ref<LevelManager> instance;

  int difficultyLevel = 0;
  const bool& isPlaying = playing_;  // true exactly in Playing; written by the state machine only
  bool isKeyFlying = true;
  float levelDifficultySpeed = 1.0f;
  const int& currentLosses = losses_;  // lowered by one per life restored by a video

  LevelState state() const { return state_; }
  bool ended() const { return state_ == LevelState::Won || state_ == LevelState::Lost; }

  // The registration happens at creation, so the game flow finds it in the frame the scene loads.
  void onCreate() override;

  // Overrides call the base first: it moves the state (Intro → Playing, Playing ⇄ Paused) and, on
  // resume, delivers the reports held through the pause, in order.
  virtual void StartLevelPlaying();
  virtual void StopLevelPlaying();
  virtual void PauseLevelPlaying();
  virtual void ResumeLevelPlaying();
  // A controller's LevelCompleted does its effects and calls win().
  virtual void LevelCompleted() {}
  virtual void OnLevelAction(bool good) { (void)good; }
  virtual void OnLevelAction(const platform::Transform& trans) { (void)trans; }
  virtual void OnBadLevelAction() {}
  virtual void OnBadLevelAction(const platform::Transform& trans) { (void)trans; }
  virtual void OnLevelProgress(float value) { (void)value; }

  // What the level's components call: delivered at once while Playing, held while Paused, ignored in
  // Intro, Won and Lost.
  void reportAction(bool good);
  void reportBadAction();
  void reportProgress(float value);
  size_t heldReportCount() const { return held_.size(); }

  // The one path to the win: state Won, the "win" trace line, the UI's win flow. Once per level.
  void win();
  // The one path to the loss: state Lost and the "loss" trace line at once, the UI's lose flow after
  // `loseFlowDelay` seconds (a level that shows its own loss first). Once per level, never after a win.
  void lose(float loseFlowDelay = 0.0f);

  // A life given back by a rewarded video.
  void lifeRestored() { --losses_; }

  // The registered controller, or null after logging that `what` was skipped for want of one.
  static LevelManager* Current(const char* what);

 protected:
  bool isKeySpawned = false;

 private:
  struct Report {
    enum class Kind { Action, BadAction, Progress } kind;
    bool good = false;
    float value = 0.0f;
  };
  void report(const Report& r);
  void deliver(const Report& r);
  void setState(LevelState next);
  platform::Routine DelayedLoseFlow(float seconds);

  LevelState state_ = LevelState::Intro;
  bool playing_ = false;
  int losses_ = 0;
  std::vector<Report> held_;
};
