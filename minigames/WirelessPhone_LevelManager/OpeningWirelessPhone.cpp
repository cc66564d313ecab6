/*
 * Connects the cover's sliding group with the level. Screws report through ScrewFree, which keeps
 * this component's own count, while the group on the same object does the sliding and calls the
 * level when it is done. ReturnCage waits for that group to move back.
 */
#include "minigames/WirelessPhone_LevelManager/OpeningWirelessPhone.h"

#include "minigames/WirelessPhone_LevelManager/ScrewWirelessPhone.h"
#include "minigames/WirelessPhone_LevelManager/WirelessPhone_LevelManager.h"
#include "minigames/kit/PressToMoveGroup.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"

PressToMoveGroupDef OpeningWirelessPhone::groupDef() {
  return {.moveBy = kSlideBy, .seconds = kSeconds, .onAllDone = [](PressToMoveGroup& group) {
            auto* cover = group.object().getComponent<OpeningWirelessPhone>();
            if (WirelessPhone_LevelManager* level = cover ? cover->wirelessPhone_LevelManager.get() : nullptr)
              level->OpeningCageDone();
          }};
}

void OpeningWirelessPhone::onStart() {
  // A level assigned while the scene was built is kept; the lookup fills in an empty reference.
  if (!wirelessPhone_LevelManager)
    wirelessPhone_LevelManager = dynamic_cast<WirelessPhone_LevelManager*>(LevelManager::instance.get());
}

void OpeningWirelessPhone::ScrewFree() {
  currentScrews += 1;
  // With four screws, the first three calls return here and the fourth records the cover's closed
  // position.
  if (currentScrews < static_cast<int>(screws.size())) return;
  startPos = transform().localPosition();
  platform::trace::emit("phone_cover_open");
}

bool OpeningWirelessPhone::opened() const {
  const PressToMoveGroup* group = object().getComponent<PressToMoveGroup>();
  return group && group->opened();
}

platform::Routine OpeningWirelessPhone::ReturnCage() {
  if (PressToMoveGroup* group = object().getComponent<PressToMoveGroup>()) co_await group->moveBack();
}
