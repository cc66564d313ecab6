/*
 * Handles the finding of one hidden item: the first tap reveals it, reports it and starts its
 * flight; later taps do nothing.
 */
#include "minigames/SecurityCheck_LevelManager/SecuirityCheckItem.h"

#include <glm/common.hpp>

#include "core/LevelManager.h"
#include "core/MyObjectPool.h"
#include "platform/render/Material.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"

void SecuirityCheckItem::TouchPressed() {
  if (done) return;
  // Set before the report, so carriesHiddenItems no longer counts this item when the level hears
  // of it.
  done = true;
  if (platform::MeshRenderer* renderer = meshRender.get()) renderer->material().setFloat(kStencilRef, 0.0f);
  startRoutine(MoveTo());
  if (LevelManager* level = LevelManager::Current("a hidden item's find")) level->reportAction(true);
}

platform::Routine SecuirityCheckItem::MoveTo() {
  if (MyObjectPool* pool = MyObjectPool::instance.get())
    pool->SpawnParticleFromPool(kFoundPoolTag, transform().position());
  object().setParent(nullptr);  // it no longer walks on with the traveller
  const glm::vec3 start = transform().position();
  co_await platform::tween(kFlightSeconds, [&](float k) {
    // The target is read at each step, so a moving one is followed; without one the item stays
    // put.
    if (platform::Object* to = collectPos.get())
      transform().setPosition(glm::mix(start, to->transform().position(), k));
  });
}
