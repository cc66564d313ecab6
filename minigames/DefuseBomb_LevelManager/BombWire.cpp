/*
 * Hides the middle piece, spawns sparks where it was if a pool exists, then reports; a wire
 * without a middle still reports.
 */
#include "minigames/DefuseBomb_LevelManager/BombWire.h"

#include "core/MyObjectPool.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void BombWire::onCloned(const platform::CloneMap& map) { map.remap(middleWire); }

void BombWire::PressState() {
  if (platform::Object* middle = middleWire.get()) {
    middle->setActive(false);
    if (MyObjectPool* pool = MyObjectPool::instance.get())
      pool->SpawnParticleFromPool(kSparkPoolTag, middle->transform().position());
  }
  Report();
}
