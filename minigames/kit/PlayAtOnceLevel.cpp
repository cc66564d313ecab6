/*
 * Starts play in onStart(), then refreshes `touch` each frame, empty whenever the level is not
 * playing; completion acts once, playing the particles if any are set and then calling win().
 */
#include "minigames/kit/PlayAtOnceLevel.h"

#include "minigames/kit/LevelReactions.h"
#include "platform/runtime/World.h"

void PlayAtOnceLevel::onStart() { StartLevelPlaying(); }

void PlayAtOnceLevel::onUpdate() {
  std::optional<platform::Touch> first = touch_.read(world().input());  // read every frame, idle too
  touch = isPlaying ? first : std::nullopt;
}

void PlayAtOnceLevel::OnLevelAction(bool good) {
  if (isPlaying) levelreactions::react(world(), good);
}

void PlayAtOnceLevel::LevelCompleted() {
  if (ended()) return;
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  win();
}
