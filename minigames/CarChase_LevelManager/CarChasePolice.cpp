#include "minigames/CarChase_LevelManager/CarChasePolice.h"

#include "core/LevelManager.h"
#include "platform/physics/Collision.h"

void CarChasePolice::onCollisionEnter(const platform::Collision& collision) { ram(collision); }

void CarChasePolice::onCollisionStay(const platform::Collision& collision) { ram(collision); }

void CarChasePolice::ram(const platform::Collision& collision) {
  if (rammed_ || !collision.compareTag("target")) return;
  LevelManager* level = LevelManager::instance.get();
  // Before the start, or behind the chest screen, the same contact counts once play runs (it stays).
  if (!level || level->state() != LevelState::Playing) return;
  rammed_ = true;
  if (platform::ParticleSystem* fx = hitEffect.get()) fx->play();
  level->reportAction(true);
}
