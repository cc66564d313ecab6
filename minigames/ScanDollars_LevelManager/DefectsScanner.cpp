#include "minigames/ScanDollars_LevelManager/DefectsScanner.h"

FingerFollower& DefectsScanner::Connect(uint32_t toolLayers) {
  platform::Ref<DefectsScanner> self(this);
  return object().addComponent<FingerFollower>(dragToolFollower(DragToolDef{.zClamp = zClamp,
                                                                            .holdOffset = holdOffset,
                                                                            .pressEuler = kPressEuler,
                                                                            .toolLayers = toolLayers,
                                                                            .onPressed =
                                                                                [self](FingerFollower&) {
                                                                                  if (self)
                                                                                    self->showHeld(true);
                                                                                },
                                                                            .onReleased =
                                                                                [self](FingerFollower&) {
                                                                                  if (self)
                                                                                    self->showHeld(false);
                                                                                }}));
}

void DefectsScanner::showHeld(bool held) {
  isDraging = held;
  if (platform::SpriteRenderer* hand = handIcon.get()) hand->object().setActive(!held);
  if (platform::Object* shadow = ScanShadow.get()) shadow->setActive(held);
}
