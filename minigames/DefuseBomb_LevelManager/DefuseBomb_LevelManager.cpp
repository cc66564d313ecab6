/*
 * Runs the bomb level from spawn to win. The start places a copy of one random template and hands
 * the opening to the UI; once play begins, the countdown runs there too. OnLevelAction ignores
 * actions outside play, takes a life for a wrong part, and counts right ones until the bomb's own
 * total is met and LevelCompleted wins. The lives and the timer are the UI's to keep, while the
 * count of done parts is kept here.
 */
#include "minigames/DefuseBomb_LevelManager/DefuseBomb_LevelManager.h"

#include <algorithm>

#include "core/CameraShake.h"
#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "minigames/DefuseBomb_LevelManager/BombHolder.h"
#include "minigames/kit/LevelReactions.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void DefuseBomb_LevelManager::onStart() {
  SpawnBomb();
  if (SwipeHintImage* hint = swipeHint.get()) hint->SwipeLeft();
  // Play starts with the start-panel tap, like the countdown, so nothing counts before the player sees it.
  if (UIManager* ui = UIManager::Current("the bomb level's start panel"))
    ui->StartCounterTimeThenPlay(kTitle);
}

void DefuseBomb_LevelManager::SpawnBomb() {
  std::vector<platform::Object*> templates;
  for (const auto& t : bombTemplates) {
    if (t) templates.push_back(t.get());
  }
  if (templates.empty() || !bombSpawnPoint) {
    platform::log::warning("Bomb level: no bomb template or spawn point; nothing to defuse");
    return;
  }
  // Unset slots are already dropped, so the pick and the traced number index the filtered list:
  // with slot 0 unset and slot 1 filled, a pick of 0 is the template from slot 1.
  const int pick = world().random().range(0, static_cast<int>(templates.size()));
  platform::Object& spawn = *bombSpawnPoint;
  platform::Object& copy = world().instantiate(*templates[static_cast<size_t>(pick)], &spawn);
  copy.transform().setPosition(spawn.transform().position());
  copy.transform().setRotation(spawn.transform().rotation());
  // Makes the copy active even if its template is kept inactive.
  copy.setActive(true);
  bomb_ = copy.getComponent<BombHolder>();
  platform::trace::emit("bomb_spawned", {{"template", pick}});
}

void DefuseBomb_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  if (UIManager* ui = UIManager::Current("the bomb level's countdown")) ui->StartTimer(kCountdown);
}

void DefuseBomb_LevelManager::PauseLevelPlaying() {
  LevelManager::PauseLevelPlaying();
  if (platform::Object* panel = canvasInstructions.get()) panel->setActive(false);
}

void DefuseBomb_LevelManager::ResumeLevelPlaying() {
  if (platform::Object* panel = canvasInstructions.get()) panel->setActive(true);
  LevelManager::ResumeLevelPlaying();
}

void DefuseBomb_LevelManager::OnLevelAction(bool good) {
  if (!isPlaying) return;
  if (!good) {
    Vibrate(world(), kWrongVibrationMs);
    // One shake at a time: a shake begun inside another takes the shaken camera as its rest position.
    CameraShake* shake = CameraShake::instance.get();
    const double now = world().time().time;
    // With a shakeTime of 0.5, a wrong part at 10.0 shakes and one at 10.3 does not, though it
    // still vibrates and costs a life.
    if (shake && now - lastShakeAt_ >= shake->shakeTime) {
      lastShakeAt_ = now;
      shake->startRoutine(shake->ShakeItIEnumerator());
    }
    if (UIManager* ui = UIManager::Current("the bomb level's lost life")) ui->DecreaseLive();
    if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) fx->PlayRandomBadParticles();
    return;
  }
  Vibrate(world(), kRightVibrationMs);
  currentDoneItems += 1;
  // A bomb with fewer parts than targets is won with every part it has.
  const int needed = bomb_ ? std::min(targetItem, bomb_->targetCount()) : targetItem;
  // With targetItem 3 and a bomb of two targets, needed is 2 and the second right part wins;
  // without a bomb it stays 3.
  platform::trace::emit("bomb_part_done", {{"count", currentDoneItems}, {"of", needed}});
  if (currentDoneItems >= needed) LevelCompleted();
}

void DefuseBomb_LevelManager::LevelCompleted() {
  // Keeps a repeated call from celebrating and winning twice.
  if (ended()) return;
  levelreactions::celebrate(endParticles.get());
  win();
}
