/*
 * Points a copied puzzle's piece list at the copy's own pieces.
 */
#include "minigames/DragPuzzle_LevelManager/DragPuzzleHolder.h"

#include "platform/runtime/World.h"

void DragPuzzleHolder::onCloned(const platform::CloneMap& map) {
  for (auto& piece : puzzleItem) map.remap(piece);
}
