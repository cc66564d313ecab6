#include "minigames/ParkingCar_LevelManager/ParkingCar_LevelManager.h"

#include "core/CameraShake.h"
#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "minigames/ParkingCar_LevelManager/LineDrawer.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void ParkingCar_LevelManager::onStart() {
  RandomizeObstacles();
  if (UIManager* ui = UIManager::Current("the parking level's title")) ui->StartCounterTime(kTitle);
  StartLevelPlaying();
}

void ParkingCar_LevelManager::RandomizeObstacles() {
  platform::Random& random = world().random();
  if (platform::Object* line = endLine.get()) {
    const float r = random.value();
    glm::vec3 p = line->transform().localPosition();
    p.x = r > 0.5f ? kEndLineOffset : -kEndLineOffset;
    line->transform().setLocalPosition(p);
  }
  const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  for (platform::Ref<platform::Object>& holder : conesHolders) {
    const float r = random.value();  // drawn for every slot so the sequence does not depend on the scene
    platform::Object* group = holder.get();
    if (group && r > 0.5f)
      group->transform().setLocalRotation(group->transform().localRotation() * quarterTurn);
  }
}

void ParkingCar_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  if (LineDrawer* drawer = lineDrawer.get()) drawer->draw = true;
}

void ParkingCar_LevelManager::PauseLevelPlaying() {
  isPlaying = false;
  paused_ = true;
}

void ParkingCar_LevelManager::ResumeLevelPlaying() {
  isPlaying = true;
  paused_ = false;
  // The car has been standing on the finish line with drawing off all through the pause.
  if (arrivalPending_) {
    arrivalPending_ = false;
    countArrival();
  }
}

void ParkingCar_LevelManager::OnLevelAction(bool good) {
  if (!isPlaying) {
    if (good && paused_) arrivalPending_ = true;
    return;
  }
  if (!good) {
    Vibrate(world(), 300);
    if (CameraShake* shake = CameraShake::instance.get()) shake->startRoutine(shake->ShakeItIEnumerator());
    if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get())
      emoji->PlayRandomBadParticles();
    if (UIManager* ui = UIManager::Current("the crash's life")) ui->DecreaseLive();
    // The UI manager's lose flow stops play when the last life goes.
    if (!isPlaying) platform::trace::emit("loss", {{"controller", typeName()}});
    return;
  }
  countArrival();
}

void ParkingCar_LevelManager::countArrival() {
  Vibrate(world(), 75);
  currentCars += 1;
  if (currentCars >= targetCars) LevelCompleted();
}

void ParkingCar_LevelManager::LevelCompleted() {
  isPlaying = false;
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get())
    emoji->PlayRandomGoodParticles();
  platform::trace::emit("win", {{"controller", typeName()}});
  if (UIManager* ui = UIManager::Current("the parking level's win")) ui->ShowWinPanel();
}
