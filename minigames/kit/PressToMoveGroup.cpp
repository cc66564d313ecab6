/*
 * Collects finished members until enough are in, then slides its own object once and calls back.
 * Members report through memberDone(), which compares the tally with needed(); moveBack() reverses
 * the slide and sends the pressed members home.
 */
#include "minigames/kit/PressToMoveGroup.h"

#include <algorithm>

#include "minigames/kit/ArcFlight.h"
#include "minigames/kit/PressToMove.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

std::vector<PressToMove*> PressToMoveGroup::members() const {
  // Found when asked rather than registered, so the order in which a level wires them does not matter.
  std::vector<PressToMove*> out;
  for (PressToMove* m : world().findComponents<PressToMove>(true)) {
    if (m->def.group.get() == this) out.push_back(m);
  }
  return out;
}

int PressToMoveGroup::needed() const {
  return def.count > 0 ? def.count : static_cast<int>(members().size());
}

void PressToMoveGroup::memberDone(PressToMove& member) {
  // A member counts once, and reports after the opening are ignored, so the slide cannot start
  // twice.
  if (opened_ || std::find(counted_.begin(), counted_.end(), &member) != counted_.end()) return;
  counted_.push_back(&member);
  ++done_;
  if (done_ < needed()) return;
  opened_ = true;
  closed_ = transform().localPosition();
  startRoutine(open());
}

platform::Routine PressToMoveGroup::open() {
  if (def.moveBy != glm::vec3(0.0f)) {
    co_await arcFlight(transform(), {.to = closed_ + def.moveBy, .seconds = def.seconds, .local = true});
  }
  if (def.onAllDone) def.onAllDone(*this);
}

platform::Routine PressToMoveGroup::moveBack() {
  // closed_ is recorded only on opening; before that it is zero, and flying there would displace
  // the object.
  if (opened_) co_await arcFlight(transform(), {.to = closed_, .seconds = def.seconds, .local = true});
  for (PressToMove* member : members()) {
    // Started on each member without waiting, so they all return together.
    if (member->pressed()) member->startRoutine(member->moveBack());
  }
}
