#include "minigames/kit/PressToMoveGroup.h"

#include <algorithm>

#include "minigames/kit/ArcFlight.h"
#include "minigames/kit/PressToMove.h"
#include "platform/runtime/Transform.h"

void PressToMoveGroup::add(PressToMove& member) {
  for (const auto& m : members_) {
    if (m.get() == &member) return;
  }
  members_.emplace_back(&member);
}

int PressToMoveGroup::needed() const { return def.count > 0 ? def.count : static_cast<int>(members_.size()); }

void PressToMoveGroup::memberDone(PressToMove& member) {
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
  if (opened_) co_await arcFlight(transform(), {.to = closed_, .seconds = def.seconds, .local = true});
  for (const auto& m : members_) {
    if (PressToMove* member = m.get(); member && member->pressed()) member->startRoutine(member->moveBack());
  }
}
