/*
 * Links the generic drag component to the puzzle rules. Picks and releases go straight to the
 * level, while a snap goes through the piece, which either rejects it because the level has ended
 * or marks itself done and reports a good action.
 */
#include "minigames/DragPuzzle_LevelManager/DragPuzzleItem.h"

#include "core/LevelManager.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzle_LevelManager.h"
#include "minigames/kit/DragOnPlane.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace {

// Null when the running level is of another type or there is none, so callers test the result.
DragPuzzle_LevelManager* puzzleLevel() {
  return dynamic_cast<DragPuzzle_LevelManager*>(LevelManager::instance.get());
}

}  // namespace

DragOnPlaneDef DragPuzzleItem::dragDef(platform::Object& slot, uint32_t layerMask) {
  // The handlers capture nothing and look up the level or the piece when they fire, so they hold
  // no pointer to a template object.
  return {.pickLayers = layerMask,
          .pickLength = DragPuzzle_LevelManager::kRayLength,
          .planeZ = DragPuzzle_LevelManager::kDragZ,
          .keepGrabOffset = false,
          .snapTarget = &slot,
          .snapTolerance = kSnapTolerance,
          .onPicked =
              [](DragOnPlane& d) {
                if (DragPuzzle_LevelManager* level = puzzleLevel()) level->PiecePicked(d);
              },
          .onSnapped =
              [](DragOnPlane& d) {
                if (auto* item = d.object().getComponent<DragPuzzleItem>()) item->Placed(d);
              },
          .onReleased =
              [](DragOnPlane& d) {
                if (DragPuzzle_LevelManager* level = puzzleLevel()) level->PieceReleased(d);
              }};
}

// Without this a copied piece would still aim at the template's slot.
void DragPuzzleItem::onCloned(const platform::CloneMap& map) { map.remap(targetPos); }

void DragPuzzleItem::ScatterTo(const glm::vec3& position) {
  transform().setPosition(position);
  startPos = position;
  if (auto* d = object().getComponent<DragOnPlane>()) d->setHome(position);
}

void DragPuzzleItem::Placed(DragOnPlane& d) {
  const LevelManager* level = LevelManager::instance.get();
  if (!level || level->ended()) {  // let go after the countdown: nothing counts any more
    d.unsnap();
    transform().setPosition(startPos);
    return;
  }
  // Both fields are set before the report because the level reads droppedAt to place its particle
  // burst.
  isDone = true;
  droppedAt = d.dropPosition();
  if (LevelManager* current = LevelManager::Current("a placed piece")) current->reportAction(true);
}
