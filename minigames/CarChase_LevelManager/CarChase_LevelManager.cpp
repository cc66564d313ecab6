#include "minigames/CarChase_LevelManager/CarChase_LevelManager.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "minigames/CarChase_LevelManager/CarChaseEnemy.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void CarChase_LevelManager::onStart() {
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  if (UIManager* ui = UIManager::Current("the chase level's start panel")) {
    ui->EnableSlider();
    ui->StartCounterTime(kTitle, true);
  }
}

void CarChase_LevelManager::StartLevelPlaying() {
  if (ended_) return;
  LevelManager::StartLevelPlaying();
  started_ = true;
  if (UIManager* ui = UIManager::Current("the chase level's countdown")) ui->StartTimer(kCountdownSeconds);
}

void CarChase_LevelManager::PauseLevelPlaying() { isPlaying = false; }

void CarChase_LevelManager::ResumeLevelPlaying() {
  if (!started_ || ended_) return;  // the start panel starts play, and an ended level stays ended
  isPlaying = true;
}

void CarChase_LevelManager::onUpdate() {
  noticeLoss();
  if (!isPlaying) return;
  readTouch();
  drive();
}

void CarChase_LevelManager::noticeLoss() {
  // The countdown's expiry loses the level in the UI manager; the outcome is recorded here once.
  if (!started_ || ended_) return;
  UIManager* ui = UIManager::instance.get();
  if (!ui || !ui->levelLosed) return;
  ended_ = true;
  isPlaying = false;
  touchPressed = false;
  finger_.reset();
  platform::trace::emit("loss", {{"controller", typeName()}});
}

glm::vec3 CarChase_LevelManager::touchWorldPoint(glm::vec2 screen) const {
  return mainCamera->screenToWorldPoint({screen.x, screen.y, castDistance});
}

void CarChase_LevelManager::readTouch() {
  platform::Input& input = world().input();
  if (input.touchCount() == 0 || !mainCamera || !policeCar) return;
  const platform::Touch& touch = input.getTouch(0);
  // The finger that went down off the HUD owns the press until it lifts, wherever it slides.
  if (touch.phase == platform::TouchPhase::Began) {
    finger_.reset();
    touchPressed = false;
    if (input.isOverUi(touch.position)) return;
    finger_ = touch.fingerId;
  }
  if (!finger_ || *finger_ != touch.fingerId) return;

  Vibrate(world(), kHoldBuzzMs);
  platform::Transform& car = policeCar->transform();
  switch (touch.phase) {
    case platform::TouchPhase::Began:
      touchPressed = true;
      castDistance = glm::distance(mainCamera->transform().position(), car.position());
      movementOffset = car.position() - touchWorldPoint(touch.position);
      break;
    case platform::TouchPhase::Moved: {
      castDistance = glm::distance(mainCamera->transform().position(), car.position());
      glm::vec3 p = car.position();
      p.x = glm::clamp(touchWorldPoint(touch.position).x + movementOffset.x, carXRange.x, carXRange.y);
      car.setPosition(p);
      break;
    }
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Canceled:
      touchPressed = false;
      finger_.reset();
      break;
    case platform::TouchPhase::Stationary:
      break;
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
  if (!isPlaying) return;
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
  if (UIManager* ui = UIManager::Current("the chase level's progress")) ui->UpdateSliderVale(1.0f);
}

void CarChase_LevelManager::LevelCompleted() {
  if (ended_) return;
  ended_ = true;
  isPlaying = false;
  touchPressed = false;
  finger_.reset();
  platform::trace::emit("win", {{"controller", typeName()}});
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  if (UIManager* ui = UIManager::Current("the chase level's win")) ui->ShowWinPanel();
  if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) fx->PlayRandomGoodParticles();
}
