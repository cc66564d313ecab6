/*
 * Runs a one-time press: press() latches the state and records the rest position, then a routine
 * flies the object out and reports to the callback and the group. moveBack() uses the same rest
 * position for the return.
 */
#include "minigames/kit/PressToMove.h"

#include "minigames/kit/ArcFlight.h"
#include "minigames/kit/FingerClaim.h"
#include "minigames/kit/PressToMoveGroup.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void PressToMove::onPointerDown(const platform::PointerEvent& e) {
  if (world().input().isOwnedByUi(e.fingerId)) return;  // the UI above took this press
  if (def.whilePlayingOnly && !levelIsPlaying()) return;
  press();
}

void PressToMove::onCloned(const platform::CloneMap& map) { map.remap(def.group); }

bool PressToMove::press() {
  if (pressed_) return false;
  pressed_ = true;
  // Taken before the callback and the flight can shift the object; a rest z of 0.2 with the
  // default offset ends at 0.15.
  rest_ = moved().localPosition();
  if (def.onPressed) def.onPressed(*this);
  move_ = startRoutine(moveOut());
  return true;
}

platform::Transform& PressToMove::moved() const {
  platform::Object* other = def.movedObject.get();
  return other ? other->transform() : transform();
}

bool PressToMove::moving() const { return world().routines().isRunning(move_); }

platform::Routine PressToMove::moveOut() {
  co_await arcFlight(moved(), {.to = rest_ + def.moveBy, .seconds = def.seconds, .local = true});
  if (def.onMoved) def.onMoved(*this);
  if (PressToMoveGroup* group = def.group.get()) group->memberDone(*this);
}

platform::Routine PressToMove::moveBack() {
  // An outward flight still running would write the same position as the return.
  stopRoutine(move_);
  co_await arcFlight(moved(), {.to = rest_, .seconds = def.seconds, .local = true});
}
