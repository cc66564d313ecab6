#include "minigames/ScanDollars_LevelManager/MagnificationGlass.h"

#include "platform/runtime/Object.h"

FingerFollower& MagnificationGlass::Connect(uint32_t toolLayers) {
  platform::Ref<MagnificationGlass> self(this);
  return object().addComponent<FingerFollower>(dragToolFollower(DragToolDef{.zClamp = zClamp,
                                                                            .holdOffset = holdOffset,
                                                                            .pressEuler = kPressEuler,
                                                                            .toolLayers = toolLayers,
                                                                            .onPressed =
                                                                                [self](FingerFollower&) {
                                                                                  if (self)
                                                                                    self->isDraging = true;
                                                                                },
                                                                            .onReleased =
                                                                                [self](FingerFollower&) {
                                                                                  if (self)
                                                                                    self->isDraging = false;
                                                                                }}));
}
