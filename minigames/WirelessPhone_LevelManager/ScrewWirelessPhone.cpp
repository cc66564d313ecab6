#include "minigames/WirelessPhone_LevelManager/ScrewWirelessPhone.h"

#include <glm/common.hpp>

#include "core/LevelManager.h"
#include "minigames/WirelessPhone_LevelManager/OpeningWirelessPhone.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

void ScrewWirelessPhone::onPointerDown(const platform::PointerEvent& e) {
  const LevelManager* level = LevelManager::instance.get();
  if (done || !level || !level->isPlaying || world().input().isOwnedByUi(e.fingerId)) return;
  done = true;
  startPos = transform().localPosition();
  platform::trace::emit("phone_screw_out", {{"screw", object().name()}});
  startRoutine(Unscrew());
}

platform::Routine ScrewWirelessPhone::Unscrew() {
  const glm::vec3 from = startPos, to = startPos + kOutBy;
  co_await platform::tween(kSeconds, [&](float k) { transform().setLocalPosition(glm::mix(from, to, k)); });
  if (OpeningWirelessPhone* cover = openingWirelessPhone.get()) cover->ScrewFree();
}

void ScrewWirelessPhone::ReturnSccrew() { startRoutine(ScrewBackIn()); }

platform::Routine ScrewWirelessPhone::ScrewBackIn() {
  const glm::vec3 from = startPos + kOutBy, to = startPos;
  co_await platform::tween(kSeconds, [&](float k) { transform().setLocalPosition(glm::mix(from, to, k)); });
}
