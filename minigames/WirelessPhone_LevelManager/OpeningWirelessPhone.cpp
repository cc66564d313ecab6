#include "minigames/WirelessPhone_LevelManager/OpeningWirelessPhone.h"

#include <glm/common.hpp>

#include "minigames/WirelessPhone_LevelManager/ScrewWirelessPhone.h"
#include "minigames/WirelessPhone_LevelManager/WirelessPhone_LevelManager.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"

void OpeningWirelessPhone::onStart() {
  if (!wirelessPhone_LevelManager)
    wirelessPhone_LevelManager = dynamic_cast<WirelessPhone_LevelManager*>(LevelManager::instance.get());
}

void OpeningWirelessPhone::ScrewFree() {
  currentScrews += 1;
  if (opened_ || currentScrews < static_cast<int>(screws.size())) return;
  // A level that ended while the last screw came out stays shut.
  const WirelessPhone_LevelManager* level = wirelessPhone_LevelManager.get();
  if (!level || level->ended()) return;
  opened_ = true;
  startPos = transform().localPosition();
  platform::trace::emit("phone_cover_open");
  startRoutine(Open());
}

platform::Routine OpeningWirelessPhone::Open() {
  const glm::vec3 from = startPos, to = startPos + kSlideBy;
  co_await platform::tween(kSeconds, [&](float k) { transform().setLocalPosition(glm::mix(from, to, k)); });
  if (WirelessPhone_LevelManager* level = wirelessPhone_LevelManager.get()) level->OpeningCageDone();
}

platform::Routine OpeningWirelessPhone::ReturnCage() {
  const glm::vec3 from = startPos + kSlideBy, to = startPos;
  co_await platform::tween(kSeconds, [&](float k) { transform().setLocalPosition(glm::mix(from, to, k)); });
  for (auto& screw : screws) {
    if (ScrewWirelessPhone* s = screw.get()) s->ReturnSccrew();
  }
}
