#include "minigames/WirelessPhone_LevelManager/ItemWirelessPhone.h"

#include <cmath>

#include "core/LevelManager.h"
#include "core/MyObjectPool.h"
#include "platform/runtime/Transform.h"

void ItemWirelessPhone::SetTrayPlace(const glm::vec3& worldPosition) {
  transform().setPosition(worldPosition);
  startPos = worldPosition;
}

bool ItemWirelessPhone::NearSlot() const {
  const platform::Object* slot = targetPos.get();
  if (!slot) return false;
  const glm::vec3 at = transform().position(), goal = slot->transform().position();
  return std::abs(at.x - goal.x) < kSnapTolerance && std::abs(at.y - goal.y) < kSnapTolerance;
}

void ItemWirelessPhone::MouseReleased(bool dragged) {
  isDone = false;
  if (!dragged || !NearSlot()) {
    transform().setPosition(startPos);
    return;
  }
  isDone = true;
  // Fitted parts ride with the set as it closes and turns face up.
  object().setParent(targetPos.get(), false);
  transform().setLocalPosition(glm::vec3(0.0f));
  transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (MyObjectPool* pool = MyObjectPool::instance.get())
    pool->SpawnParticleFromPool(kSnapPoolTag, transform().position());
  if (LevelManager* level = LevelManager::Current("a fitted part")) level->reportAction(true);
}
