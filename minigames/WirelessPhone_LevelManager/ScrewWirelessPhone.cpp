/*
 * Gives a screw its press behaviour and links it to the cover. The press callback marks the screw
 * and stores its rest position, and the later moved callback tells the cover that the screw is
 * out. ReturnSccrew runs the same movement backwards.
 */
#include "minigames/WirelessPhone_LevelManager/ScrewWirelessPhone.h"

#include "minigames/WirelessPhone_LevelManager/OpeningWirelessPhone.h"
#include "minigames/kit/PressToMove.h"
#include "minigames/kit/PressToMoveGroup.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"

// The cover must already have its PressToMoveGroup when this is called, because the group pointer
// is read here and not looked up again.
PressToMoveDef ScrewWirelessPhone::pressDef(OpeningWirelessPhone& cover) {
  return {.moveBy = kOutBy,
          .seconds = kSeconds,
          .whilePlayingOnly = true,  // the start tap, or a tap after the loss, leaves the screws in
          .group = cover.object().getComponent<PressToMoveGroup>(),
          .onPressed =
              [](PressToMove& press) {
                if (auto* screw = press.object().getComponent<ScrewWirelessPhone>()) {
                  // Set when the press begins, so done can be true while the screw is still
                  // travelling; ScrewFree waits for onMoved.
                  screw->done = true;
                  screw->startPos = press.restPosition();
                  platform::trace::emit("phone_screw_out", {{"screw", press.object().name()}});
                }
              },
          .onMoved =
              [](PressToMove& press) {
                auto* screw = press.object().getComponent<ScrewWirelessPhone>();
                if (OpeningWirelessPhone* c = screw ? screw->openingWirelessPhone.get() : nullptr)
                  c->ScrewFree();
              }};
}

PressToMove* ScrewWirelessPhone::press() const { return object().getComponent<PressToMove>(); }

void ScrewWirelessPhone::ReturnSccrew() {
  // A screw that was not pressed has no movement to undo.
  if (PressToMove* p = press(); p && p->pressed()) startRoutine(p->moveBack());
}
