/*
 * Runs the rules of the level: it sets the number of cars to get through, spawns the crossing,
 * turns touches into barrier presses and counts the results. Start-up goes from the difficulty to
 * the crossing, then the pool, then play. After that onUpdate passes touches to the WardenLevel,
 * and OnLevelAction receives each outcome and leads to a win or a loss.
 */
#include "minigames/TrafficWarden_LevelManager/TrafficWarden_LevelManager.h"

#include "core/CameraShake.h"
#include "core/EmojiParticles_Manager.h"
#include "core/GameManager.h"
#include "core/MyObjectPool.h"
#include "core/Vibration.h"
#include "minigames/TrafficWarden_LevelManager/WardenLevel.h"
#include "minigames/kit/DifficultyTable.h"
#include "minigames/kit/LevelProgress.h"
#include "minigames/kit/LevelReactions.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

int TrafficWarden_LevelManager::TargetCarsFor(int difficulty) {
  return byDifficulty(difficulty, {8, 8, 10, 12, 14});
}

// The crossing is set up before play begins. Without a UIManager the panel is skipped and the
// level still starts.
void TrafficWarden_LevelManager::onStart() {
  DecideDifficultyLevel();
  if (UIManager* ui = UIManager::Current("the warden level's start panel")) {
    ui->EnableSlider();
    ui->StartCounterTime(kTitle);
  }
  StartLevelPlaying();
}

void TrafficWarden_LevelManager::DecideDifficultyLevel() {
  const GameManager* game = GameManager::instance.get();
  // With no GameManager the difficulty counts as 0, which gives 8 cars.
  targetCars = TargetCarsFor(game ? game->GetDifficultyLevel() : 0);
  platform::Object* layout = levelTemplates.empty() ? nullptr : levelTemplates.front().get();
  if (!layout) {
    platform::log::error("Warden level: no crossing template; the level cannot be played");
    return;
  }
  // The copy is placed at the origin, where the painted roads are, before it is activated. Without
  // a template wardenLevel stays empty and onUpdate ignores touches.
  platform::Object& crossing = world().instantiate(*layout);
  crossing.transform().setPosition(glm::vec3(0.0f));
  crossing.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  crossing.setActive(true);
  wardenLevel = crossing.getComponent<WardenLevel>();
  // The pool does not build itself in this level, so it is told to here, once the crossing is
  // active.
  if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->MakePoolsCall();
  platform::trace::emit("warden_target", {{"cars", targetCars}});
}

void TrafficWarden_LevelManager::StartLevelPlaying() { LevelManager::StartLevelPlaying(); }

void TrafficWarden_LevelManager::onUpdate() {
  // Read every frame: a finger lifted behind the chest screen still raises the barrier.
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  // A press needs the level to be playing, but a release only needs the barrier to be held, so a
  // finger lifted after the end still lets go.
  WardenLevel* crossing = wardenLevel.get();
  if (!touch || !crossing) return;
  switch (touch->phase) {
    case platform::TouchPhase::Began:
      if (isPlaying) crossing->TouchPress();
      break;
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Canceled:
      if (crossing->pressed) crossing->TouchRelease();
      break;
    default:
      break;
  }
}

// Takes true for a car that got through and false for a crash. With a target of 10, the tenth car
// completes the level.
void TrafficWarden_LevelManager::OnLevelAction(bool good) {
  if (!good) {
    LossLevel();
    return;
  }
  Vibrate(world(), kPassVibrationMs);
  currentCars += 1;
  showProgress(currentCars, targetCars, "the warden level's progress");
  platform::trace::emit("warden_car_through", {{"count", currentCars}});
  if (currentCars >= targetCars) LevelCompleted();
}

void TrafficWarden_LevelManager::LossLevel() {
  lose(kLoseFlowDelay);
  Vibrate(world(), kCrashVibrationMs);
  if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) fx->PlayRandomBadParticles();
  if (CameraShake* shake = CameraShake::instance.get()) shake->startRoutine(shake->ShakeItIEnumerator());
}

// Cars may still pass after the result is settled; the check keeps them from celebrating or
// winning again.
void TrafficWarden_LevelManager::LevelCompleted() {
  if (ended()) return;
  levelreactions::celebrate(endParticles.get());
  win();
}
