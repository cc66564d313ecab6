/*
 * Judges a note on its first tap and ignores later ones: tapping a defective note is the good
 * action, tapping a sound one the bad.
 */
#include "minigames/ScanDollars_LevelManager/DollarItem.h"

#include "core/LevelManager.h"
#include "platform/runtime/Object.h"

void DollarItem::TouchPressed() {
  if (done) return;
  done = true;
  if (platform::SpriteRenderer* mark = progressImage.get()) {
    mark->setSprite(isDefective ? goodSprite : badSprite);
    mark->object().setActive(true);
  }
  if (isDefective) {
    if (platform::ParticleSystem* fx = detectParticles.get()) fx->play();
  }
  if (LevelManager* level = LevelManager::Current("a banknote's tap")) level->reportAction(isDefective);
}
