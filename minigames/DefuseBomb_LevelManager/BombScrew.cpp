/*
 * Builds a screw's press settings: onPressed marks the screw done, and onMoved passes it on to the
 * cover's count.
 */
#include "minigames/DefuseBomb_LevelManager/BombScrew.h"

#include "minigames/DefuseBomb_LevelManager/BombOpeningCage.h"
#include "minigames/kit/PressToMove.h"
#include "minigames/kit/PressToMoveGroup.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

// The group is looked up during this call, so the cover must already carry its PressToMoveGroup.
PressToMoveDef BombScrew::pressDef(platform::Object& cover) {
  return {.moveBy = {0.0f, 0.0f, kOutZ},
          .seconds = kSeconds,
          .whilePlayingOnly = true,
          .group = cover.getComponent<PressToMoveGroup>(),
          .onPressed =
              [](PressToMove& press) {
                // Found through the pressed object, not captured, so a cloned screw marks itself.
                if (auto* screw = press.object().getComponent<BombScrew>()) screw->done = true;
              },
          .onMoved =
              [](PressToMove& press) {
                auto* screw = press.object().getComponent<BombScrew>();
                if (BombOpeningCage* cage = screw ? screw->bombOpeningCage.get() : nullptr) cage->ScrewFree();
              }};
}

void BombScrew::onCloned(const platform::CloneMap& map) { map.remap(bombOpeningCage); }
