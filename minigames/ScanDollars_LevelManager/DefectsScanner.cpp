/*
 * Sets the scanner up as a drag tool and swaps its hand icon for the scan shadow while held.
 */
#include "minigames/ScanDollars_LevelManager/DefectsScanner.h"

FingerFollower& DefectsScanner::Connect(uint32_t toolLayers) { return connectDragTool(*this, toolLayers); }

void DefectsScanner::showHeld(bool held) {
  isDraging = held;
  if (platform::SpriteRenderer* hand = handIcon.get()) hand->object().setActive(!held);
  if (platform::Object* shadow = ScanShadow.get()) shadow->setActive(held);
}
