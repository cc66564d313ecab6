/*
 * Starts play at once, offers the frame's touch only during play, and turns completion into
 * confetti followed by the win.
 */
#include "minigames/StopAssassin_LevelManager/StopAssassin_LevelManager.h"

#include "minigames/kit/LevelReactions.h"
#include "platform/runtime/World.h"

void StopAssassin_LevelManager::onStart() { StartLevelPlaying(); }

void StopAssassin_LevelManager::onUpdate() {
  std::optional<platform::Touch> first = touch_.read(world().input());  // read every frame, idle too
  // Also clears the last touch, so none lingers after play stops.
  touch = isPlaying ? first : std::nullopt;
}

void StopAssassin_LevelManager::OnLevelAction(bool good) {
  if (isPlaying) levelreactions::react(world(), good);
}

void StopAssassin_LevelManager::LevelCompleted() {
  // Keeps a repeated completion from playing the particles again.
  if (ended()) return;
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  win();
}
