/*
 * Remembers the cap's resting place at start, puts it back there in PreState, and on a press
 * reports first, then slides the cap to downPos over transitionTime.
 */
#include "minigames/DefuseBomb_LevelManager/BombButton.h"

#include <glm/common.hpp>

#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

void BombButton::onStart() {
  if (platform::Object* cap = objectToMove.get()) startPos = cap->transform().localPosition();
}

void BombButton::onCloned(const platform::CloneMap& map) { map.remap(objectToMove); }

void BombButton::PreState() {
  if (platform::Object* cap = objectToMove.get()) cap->transform().setLocalPosition(startPos);
}

void BombButton::PressState() { startRoutine(ButtonGoDown()); }

platform::Routine BombButton::ButtonGoDown() {
  // Comes before the cap check, so a button without a cap still reports its press.
  Report();
  platform::Object* cap = objectToMove.get();
  if (!cap) co_return;
  const glm::vec3 from = startPos, to = downPos;
  platform::Transform& t = cap->transform();
  co_await platform::tween(transitionTime, [&](float k) { t.setLocalPosition(glm::mix(from, to, k)); });
}
