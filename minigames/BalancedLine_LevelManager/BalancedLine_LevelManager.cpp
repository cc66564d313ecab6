/*
 * Starts play at once, publishes the frame's touch while play runs and clears it otherwise.
 * TightropeWalker reads that touch in its late update, so the value stored by onUpdate belongs to
 * the same frame.
 */
#include "minigames/BalancedLine_LevelManager/BalancedLine_LevelManager.h"

#include "minigames/kit/LevelReactions.h"
#include "platform/runtime/World.h"

void BalancedLine_LevelManager::onStart() { StartLevelPlaying(); }

void BalancedLine_LevelManager::onUpdate() {
  std::optional<platform::Touch> first = touch_.read(world().input());  // read every frame, idle too
  touch = isPlaying ? first : std::nullopt;
}

void BalancedLine_LevelManager::OnLevelAction(bool good) {
  if (isPlaying) levelreactions::react(world(), good);
}

void BalancedLine_LevelManager::LevelCompleted() {
  if (ended()) return;
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  win();
}
