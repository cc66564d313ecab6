/*
 * Runs the chase from start panel to win. Steering is split in two: a FingerFollower added to the
 * police car handles x, while drive() moves z at a speed that depends on whether the finger is
 * held. When the bumper reports a good action, OnLevelAction stops the criminal and completes the
 * level, then plays the ram sound and fills the slider.
 */
#include "minigames/CarChase_LevelManager/CarChase_LevelManager.h"

#include <glm/common.hpp>

#include "core/Vibration.h"
#include "minigames/CarChase_LevelManager/CarChaseEnemy.h"
#include "minigames/kit/FingerFollower.h"
#include "minigames/kit/LevelReactions.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void CarChase_LevelManager::onStart() {
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  if (platform::Object* car = policeCar.get()) {
    steering_ = &car->addComponent<FingerFollower>(FingerFollowerDef{
        .depth = FollowDepth::DistanceEachEvent,
        .followY = false,
        .xRange = carXRange,
        .camera = mainCamera,
    });
  }
  if (UIManager* ui = UIManager::Current("the chase level's start panel")) {
    ui->EnableSlider();
    ui->StartCounterTimeThenPlay(kTitle);
  }
}

void CarChase_LevelManager::StartLevelPlaying() {
  // Read before the base call, which may change the state. The countdown starts on leaving the
  // intro, so a later call does not set it back to full.
  const bool fromIntro = state() == LevelState::Intro;
  LevelManager::StartLevelPlaying();
  if (!fromIntro || !isPlaying) return;
  if (UIManager* ui = UIManager::Current("the chase level's countdown")) ui->StartTimer(kCountdownSeconds);
}

void CarChase_LevelManager::onUpdate() {
  // Clearing the flag keeps an old press from lasting into the next playing frame.
  if (!isPlaying) {
    touchPressed = false;
    return;
  }
  touchPressed = steering_ && steering_->held();
  // Short pulses while a finger is down on the road; the haptics layer spares the device the most of them.
  if (touchPressed) Vibrate(world(), kHoldBuzzMs);
  drive();
}

void CarChase_LevelManager::drive() {
  if (!policeCar) return;
  platform::Transform& car = policeCar->transform();
  glm::vec3 p = car.position();
  const float speed = touchPressed ? kHoldSpeed : kReleaseSpeed;
  // The clamp stops the car at either end of its band. x is written back as read, which leaves the
  // follower's steering intact.
  p.z = glm::clamp(p.z + world().time().deltaTime * forwardSpeed * speed, carZRange.x, carZRange.y);
  car.setPosition(p);
}

void CarChase_LevelManager::OnLevelAction(bool good) {
  if (!good) {
    levelreactions::bad(world(), "the chase level's life");
    return;
  }
  Vibrate(world(), kRamVibrationMs);
  // Disabled, the criminal no longer starts new swerves.
  if (CarChaseEnemy* enemy = carChaseEnemy.get()) enemy->setEnabled(false);
  LevelCompleted();
  if (platform::AudioSource* source = audioSource.get()) source->play();
  if (UIManager* ui = UIManager::Current("the chase level's progress")) ui->UpdateSliderValue(1.0f);
}

void CarChase_LevelManager::LevelCompleted() {
  // A repeated call must not celebrate or win twice.
  if (ended()) return;
  touchPressed = false;
  levelreactions::celebrate(endParticles.get());
  win();
}
