/*
 * Turns the drag of a replacement part into progress for the level. dragDef supplies callbacks
 * that look up the level or the part when they fire: picking and releasing go to the level, a snap
 * goes to Fitted. Fitted either sends the part back to its tray place or fixes it to the slot and
 * reports the action.
 */
#include "minigames/WirelessPhone_LevelManager/ItemWirelessPhone.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/LevelManager.h"
#include "core/MyObjectPool.h"
#include "minigames/WirelessPhone_LevelManager/WirelessPhone_LevelManager.h"
#include "minigames/kit/DragOnPlane.h"
#include "platform/runtime/Transform.h"

namespace {

WirelessPhone_LevelManager* phoneLevel() {
  // Null when there is no level or when the current one is of another type, so callers test the
  // result.
  return dynamic_cast<WirelessPhone_LevelManager*>(LevelManager::instance.get());
}

}  // namespace

DragOnPlaneDef ItemWirelessPhone::dragDef(platform::Object& slot, uint32_t layerMask) {
  return {.pickLayers = layerMask,
          .pickLength = WirelessPhone_LevelManager::kRayLength,
          .planeZ = WirelessPhone_LevelManager::kDragZ,
          .keepGrabOffset = false,
          .snapTarget = &slot,
          .snapTolerance = kSnapTolerance,
          .onPicked =
              [](DragOnPlane& d) {
                if (WirelessPhone_LevelManager* level = phoneLevel()) level->PartPicked(d);
              },
          .onSnapped =
              [](DragOnPlane& d) {
                if (auto* item = d.object().getComponent<ItemWirelessPhone>()) item->Fitted(d);
              },
          .onReleased =
              [](DragOnPlane& d) {
                if (WirelessPhone_LevelManager* level = phoneLevel()) level->PartReleased(d);
              }};
}

DragOnPlane* ItemWirelessPhone::drag() const { return object().getComponent<DragOnPlane>(); }

void ItemWirelessPhone::SetTrayPlace(const glm::vec3& worldPosition) {
  transform().setPosition(worldPosition);
  startPos = worldPosition;
  // The drag's home and startPos must stay equal, since Fitted measures the drop against startPos.
  if (DragOnPlane* d = drag()) d->setHome(worldPosition);
}

void ItemWirelessPhone::Fitted(DragOnPlane& d) {
  const LevelManager* level = LevelManager::instance.get();
  // A drop that matches the tray place to within 1e-5 means the part was not carried. The snap is
  // also refused once the level has ended.
  if (glm::distance(d.dropPosition(), startPos) < 1e-5f || !level || level->ended()) {
    d.unsnap();
    transform().setPosition(startPos);
    return;
  }
  isDone = true;
  // Fitted parts ride with the set as it closes and turns face up.
  object().setParent(targetPos.get(), false);
  // Clearing the local pose under the new parent removes what is left of the drop offset, up to
  // 0.045 on x and y, and takes on the slot's facing.
  transform().setLocalPosition(glm::vec3(0.0f));
  transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (MyObjectPool* pool = MyObjectPool::instance.get())
    pool->SpawnParticleFromPool(kSnapPoolTag, transform().position());
  if (LevelManager* current = LevelManager::Current("a fitted part")) current->reportAction(true);
}
