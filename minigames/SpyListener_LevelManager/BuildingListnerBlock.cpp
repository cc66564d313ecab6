/*
 * Settles the accusation of one apartment: the first TouchPressed latches done, shows the mark,
 * adds a particle burst if the flat is the criminal's, and reports isBad as the verdict, so
 * accusing the criminal counts as the good action.
 */
#include "minigames/SpyListener_LevelManager/BuildingListnerBlock.h"

#include "core/LevelManager.h"
#include "core/MyObjectPool.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"

void BuildingListnerBlock::TouchPressed() {
  if (done) return;
  done = true;
  platform::SpriteRenderer* mark = progressImage.get();
  if (mark) {
    mark->setSprite(isBad ? goodSprite : BadSprite);
    mark->object().setActive(true);
  }
  if (isBad) {
    if (MyObjectPool* pool = MyObjectPool::instance.get())
      pool->SpawnParticleFromPool(kFoundPoolTag,
                                  mark ? mark->transform().position() : transform().position());
  }
  if (LevelManager* level = LevelManager::Current("an apartment's accusation")) level->reportAction(isBad);
}
