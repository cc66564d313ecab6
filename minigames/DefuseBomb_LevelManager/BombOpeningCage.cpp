/*
 * Supplies the settings for the cover's slide and counts freed screws, tracing the opening only
 * when the count equals screwCount.
 */
#include "minigames/DefuseBomb_LevelManager/BombOpeningCage.h"

#include "minigames/kit/PressToMoveGroup.h"
#include "platform/runtime/Trace.h"

PressToMoveGroupDef BombOpeningCage::groupDef(int screwCount) {
  return {.count = screwCount, .moveBy = {0.0f, kSlideY, 0.0f}, .seconds = kSeconds};
}

void BombOpeningCage::ScrewFree() {
  currentScrews += 1;
  if (currentScrews == screwCount) platform::trace::emit("bomb_cover_open");
}
