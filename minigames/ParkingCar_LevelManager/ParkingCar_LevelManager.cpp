/*
 * Sets up a random variant of the level, opens drawing and turns each reported outcome into
 * feedback. A bad action costs a life and leaves the level running; a good one counts a car, and
 * reaching targetCars completes the level. onStart places the obstacles before StartLevelPlaying
 * lets the player draw.
 */
#include "minigames/ParkingCar_LevelManager/ParkingCar_LevelManager.h"
#include "minigames/kit/LevelReactions.h"

#include "core/CameraShake.h"
#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void ParkingCar_LevelManager::onStart() {
  RandomizeObstacles();
  // The hint hand points at the car, where every line begins.
  GroundPathDrawer* drawer = lineDrawer.get();
  if (SwipeHintImage* hint = swipeHint.get(); hint && drawer && drawer->def.anchor)
    hint->ChangeHandPos(drawer->def.anchor->transform().position());
  if (UIManager* ui = UIManager::Current("the parking level's title")) ui->StartCounterTime(kTitle);
  StartLevelPlaying();
}

void ParkingCar_LevelManager::RandomizeObstacles() {
  platform::Random& random = world().random();
  if (platform::Object* line = endLine.get()) {
    const float r = random.value();
    glm::vec3 p = line->transform().localPosition();
    // Replaces the x set by the scene, so the line is never centred: a draw of 0.7 gives 0.13, and
    // 0.5 gives -0.13.
    p.x = r > 0.5f ? kEndLineOffset : -kEndLineOffset;
    line->transform().setLocalPosition(p);
  }
  const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  for (platform::Ref<platform::Object>& holder : conesHolders) {
    const float r = random.value();  // drawn for every slot so the sequence does not depend on the scene
    platform::Object* group = holder.get();
    // Turned on top of the rotation the group already has; a row across the road then runs along
    // it and blocks less of its width.
    if (group && r > 0.5f)
      group->transform().setLocalRotation(group->transform().localRotation() * quarterTurn);
  }
}

void ParkingCar_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  if (GroundPathDrawer* drawer = lineDrawer.get()) drawer->draw = true;
}

void ParkingCar_LevelManager::OnLevelAction(bool good) {
  if (!good) {
    Vibrate(world(), 300);
    if (CameraShake* shake = CameraShake::instance.get()) shake->startRoutine(shake->ShakeItIEnumerator());
    if (EmojiParticles_Manager* emoji = EmojiParticles_Manager::instance.get())
      emoji->PlayRandomBadParticles();
    // The last life lost makes the UI manager call lose().
    if (UIManager* ui = UIManager::Current("the crash's life")) ui->DecreaseLive();
    return;
  }
  Vibrate(world(), 75);
  currentCars += 1;
  // With the default target of 1, the first arrival wins.
  if (currentCars >= targetCars) LevelCompleted();
}

void ParkingCar_LevelManager::LevelCompleted() {
  levelreactions::celebrate(endParticles.get());
  win();
}
