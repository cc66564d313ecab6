/*
 * Carries the level from its start panel to a single verdict. onStart finds the blue cop and opens
 * the panel, StartLevelPlaying starts the countdown and checks that the cop is still there, and
 * OnLevelAction turns a reported outcome into a win or a delayed loss.
 */
#include "minigames/KeyPuzzle_LevelManager/KeyPuzzle_LevelManager.h"

#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "minigames/KeyPuzzle_LevelManager/PuzzleCharacter.h"
#include "minigames/kit/LevelReactions.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void KeyPuzzle_LevelManager::onStart() {
  if (!blueCop) {
    // A cop the scene already assigned is kept; if several walkers are targets, the last one found
    // wins.
    for (PuzzleCharacter* walker : world().findComponents<PuzzleCharacter>()) {
      if (walker->isTarget) blueCop = walker;
    }
  }
  if (!blueCop) platform::log::warning("Key puzzle: no walker is the blue cop; the level cannot be won");
  if (UIManager* ui = UIManager::Current("the key puzzle's start panel")) {
    ui->EnableSlider();
    ui->StartCounterTimeThenPlay(kTitle);
  }
}

void KeyPuzzle_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  if (UIManager* ui = UIManager::Current("the key puzzle's countdown")) ui->StartTimer(kCountdown);
  // A blue cop that fell before the start tap was not counted; the level must not wait out the clock.
  PuzzleCharacter* cop = blueCop.get();
  // A walker deactivates its own object at an "end" trigger, so inactive means fallen; a level
  // without a cop loses here too.
  if (!cop || !cop->object().activeInHierarchy()) {
    platform::trace::emit("key_puzzle_cop_gone", {});
    lose(kLoseFlowDelay);
  }
}

void KeyPuzzle_LevelManager::OnLevelAction(bool good) {
  // Outside play a report causes no vibration, particles or verdict.
  if (!isPlaying) return;
  if (good) {
    if (UIManager* ui = UIManager::Current("the key puzzle's progress")) ui->UpdateSliderValue(1.0f);
    LevelCompleted();
    return;
  }
  Vibrate(world(), kBadVibrationMs);
  if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) fx->PlayRandomBadParticles();
  lose(kLoseFlowDelay);
}

void KeyPuzzle_LevelManager::LevelCompleted() {
  if (ended()) return;
  levelreactions::celebrate(endParticles.get());
  win();
}
