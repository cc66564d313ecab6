/*
 * Places the boats, starts play and shows the title, then counts good actions until there are
 * enough to complete the level. A bad action costs a life and leaves the count alone. The count
 * kept here drives the slider, the trace and the ending, so all three follow from OnLevelAction.
 */
#include "minigames/Helicopter_LevelManager/Helicopter_LevelManager.h"

#include "core/Vibration.h"
#include "minigames/Helicopter_LevelManager/HelicopterController.h"
#include "minigames/kit/LevelReactions.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void Helicopter_LevelManager::onStart() {
  // With no template set the level still starts, only without boats.
  if (platform::Object* original = boatTemplate.get()) {
    for (const platform::Ref<platform::Object>& point : boatPoints) {
      if (!point) continue;
      platform::Object& boat = world().instantiate(*original);
      boat.transform().setPosition(point->transform().position());
      boat.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      boat.setActive(true);
    }
  }
  StartLevelPlaying();
  if (UIManager* ui = UIManager::Current("the rescue level's title")) {
    ui->EnableSlider();
    ui->StartCounterTime(kTitle);
  }
}

void Helicopter_LevelManager::OnLevelAction(bool good) {
  if (!isPlaying) return;
  if (!good) {
    Vibrate(world(), kBadVibrationMs);
    if (UIManager* ui = UIManager::Current("the rescue level's life")) ui->DecreaseLive();
    return;
  }
  Vibrate(world(), kRescueVibrationMs);
  currentTargets += 1;
  platform::trace::emit("rescue", {{"count", currentTargets}});
  // The slider takes a share: with a target of 3 the first rescue sends about 0.33 and the third
  // 1. Without the casts, integer division would give 0 until the last rescue.
  if (UIManager* ui = UIManager::Current("the rescue's progress"))
    ui->UpdateSliderValue(static_cast<float>(currentTargets) / static_cast<float>(targetCount));
  if (currentTargets >= targetCount) LevelCompleted();
  levelreactions::good(world(), {.praiseAbove = kPraiseAbove, .facesWithoutPraise = false});
}

// The third rescue and the end of the flight can land in the same frame: the level ends once.
void Helicopter_LevelManager::LevelCompleted() {
  if (ended()) return;
  if (HelicopterController* heli = helicopterController.get()) heli->LevelCompleted();
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  win();
}
