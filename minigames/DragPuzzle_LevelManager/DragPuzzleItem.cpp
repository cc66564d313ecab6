#include "minigames/DragPuzzle_LevelManager/DragPuzzleItem.h"

#include <cmath>

#include "core/LevelManager.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void DragPuzzleItem::onCloned(const platform::CloneMap& map) { map.remap(targetPos); }

void DragPuzzleItem::ScatterTo(const glm::vec3& position) {
  transform().setPosition(position);
  startPos = position;
}

bool DragPuzzleItem::CheckRightPos() const {
  const platform::Object* target = targetPos.get();
  if (!target) return false;
  const glm::vec3 at = transform().position();
  const glm::vec3 goal = target->transform().position();
  return std::abs(at.x - goal.x) < kSnapTolerance && std::abs(at.y - goal.y) < kSnapTolerance;
}

void DragPuzzleItem::MouseReleased() {
  isDone = false;
  if (CheckRightPos()) {
    isDone = true;
    // The controller reads the drop point before the piece snaps.
    if (LevelManager* level = LevelManager::Current("a placed piece")) level->reportAction(true);
    transform().setPosition(targetPos->transform().position());
  } else {
    transform().setPosition(startPos);
  }
}
