#include "minigames/LineUp_LevelManager/SuspectCharacter.h"

#include <glm/common.hpp>

#include "core/Vibration.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

// Steps go between his place in the row and one step ahead of it, from wherever he stands: a step
// broken off by the next touch never makes him drift.
void SuspectCharacter::CharacterPressed() {
  if (!rowPlace_) rowPlace_ = transform().localPosition();
  isForward = true;
  stopRoutine(step_);
  step_ = startRoutine(MoveCharacter(*rowPlace_ + glm::vec3(0.0f, 0.0f, kStep)));
}

void SuspectCharacter::ReturnCharacter() {
  if (!isForward) return;
  stopRoutine(step_);
  step_ = startRoutine(MoveCharacter(rowPlace_.value_or(transform().localPosition())));
  isForward = false;
}

void SuspectCharacter::Cry() { trigger("cry"); }

void SuspectCharacter::trigger(const char* name) {
  if (platform::Animator* a = animator.get()) a->setTrigger(name);
}

platform::Routine SuspectCharacter::MoveCharacter(glm::vec3 endPos) {
  Vibrate(world(), kStepMs);
  const glm::vec3 start = transform().localPosition();
  trigger("walk");
  co_await platform::tween(kStepSeconds,
                           [&](float k) { transform().setLocalPosition(glm::mix(start, endPos, k)); });
  trigger("stop");
}
