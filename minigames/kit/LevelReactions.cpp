/*
 * Plays the feedback for good and bad actions and for the win, using whichever of the praise text,
 * emoji particles and UI manager exist and skipping the absent ones.
 */
#include "minigames/kit/LevelReactions.h"

#include "core/EmojiParticles_Manager.h"
#include "core/Vibration.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"
#include "ui/effects/TextEffect.h"

namespace levelreactions {

void good(platform::World& world, const GoodReaction& how) {
  // This draw decides only whether to react; a second, separate draw picks between praise and
  // faces.
  if (how.reactAbove && !(world.random().value() > *how.reactAbove)) return;
  TextEffect* praise = TextEffect::instance.get();
  // With praiseAbove at 0.5, a draw of 0.3 gives faces. A draw of 0.7 gives praise; if there is no
  // praise text it gives faces, or nothing when facesWithoutPraise is off.
  if (world.random().value() > how.praiseAbove && (praise || !how.facesWithoutPraise)) {
    if (praise) praise->Play();
  } else if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) {
    fx->PlayRandomGoodParticles();
  }
}

void bad(platform::World& world, const char* lifeWhat) {
  Vibrate(world, kBadVibrationMs);
  if (UIManager* ui = UIManager::Current(lifeWhat)) ui->DecreaseLive();
  if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) fx->PlayRandomBadParticles();
}

void celebrate(platform::ParticleSystem* endEffect) {
  if (endEffect) endEffect->play();
  if (EmojiParticles_Manager* fx = EmojiParticles_Manager::instance.get()) fx->PlayRandomGoodParticles();
}

}  // namespace levelreactions
