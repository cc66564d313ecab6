#include "minigames/CarChase_LevelManager/CarChase_LevelManager.h"

#include <glm/common.hpp>

#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "minigames/CarChase_LevelManager/CarChaseEnemy.h"
#include "minigames/kit/CameraRay.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void CarChase_LevelManager::onStart() {
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  if (UIManager* ui = UIManager::Current("the chase level's start panel")) {
    ui->EnableSlider();
    ui->StartCounterTimeThenPlay(kTitle);
  }
}

void CarChase_LevelManager::StartLevelPlaying() {
  const bool fromIntro = state() == LevelState::Intro;
  LevelManager::StartLevelPlaying();
  if (!fromIntro || !isPlaying) return;
  if (UIManager* ui = UIManager::Current("the chase level's countdown")) ui->StartTimer(kCountdownSeconds);
}

void CarChase_LevelManager::onUpdate() {
  readTouch();
  if (isPlaying) drive();
}

glm::vec3 CarChase_LevelManager::touchWorldPoint(glm::vec2 screen) const {
  return screenToWorld(*mainCamera, screen, castDistance);
}

void CarChase_LevelManager::readTouch() {
  // Read every frame, so a finger lifted while play is paused is not held for ever after.
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  if (!touch) return;
  if (touch->phase == platform::TouchPhase::Ended || touch->phase == platform::TouchPhase::Canceled) {
    touchPressed = false;
    return;
  }
  if (!isPlaying || !mainCamera || !policeCar) return;
  Vibrate(world(), kHoldBuzzMs);
  platform::Transform& car = policeCar->transform();
  castDistance = distanceFromCamera(*mainCamera, car.position());
  if (touch->phase == platform::TouchPhase::Began) {
    touchPressed = true;
    movementOffset = car.position() - touchWorldPoint(touch->position);
  } else if (touch->phase == platform::TouchPhase::Moved && touchPressed) {
    // Only a press that began in play steers: its offset is the one taken at its start.
    glm::vec3 p = car.position();
    p.x = glm::clamp(touchWorldPoint(touch->position).x + movementOffset.x, carXRange.x, carXRange.y);
    car.setPosition(p);
  }
}

void CarChase_LevelManager::drive() {
  if (!policeCar) return;
  platform::Transform& car = policeCar->transform();
  glm::vec3 p = car.position();
  const float speed = touchPressed ? kHoldSpeed : kReleaseSpeed;
  p.z = glm::clamp(p.z + world().time().deltaTime * forwardSpeed * speed, carZRange.x, carZRange.y);
  car.setPosition(p);
}

void CarChase_LevelManager::OnLevelAction(bool good) {
  if (!good) {
    Vibrate(world(), kBadVibrationMs);
    if (UIManager* ui = UIManager::Current("the chase level's life")) ui->DecreaseLive();
    if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) fx->PlayRandomBadParticles();
    return;
  }
  Vibrate(world(), kRamVibrationMs);
  if (CarChaseEnemy* enemy = carChaseEnemy.get()) enemy->setEnabled(false);
  LevelCompleted();
  if (platform::AudioSource* source = audioSource.get()) source->play();
  if (UIManager* ui = UIManager::Current("the chase level's progress")) ui->UpdateSliderValue(1.0f);
}

void CarChase_LevelManager::LevelCompleted() {
  if (ended()) return;
  touchPressed = false;
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) fx->PlayRandomGoodParticles();
  win();
}
