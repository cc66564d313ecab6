/*
 * Gives the glass its follower through the set-up shared by drag tools.
 */
#include "minigames/ScanDollars_LevelManager/MagnificationGlass.h"

FingerFollower& MagnificationGlass::Connect(uint32_t toolLayers) {
  return connectDragTool(*this, toolLayers);
}
