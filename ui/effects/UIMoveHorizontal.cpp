/*
 * Moves an element to and fro by adding speed times the scaled frame time to its local x. Enabling
 * starts the routine and disabling stops it where the element stands. At speed 100 one crossing of
 * 650 units takes about 6.5 s.
 */
#include "ui/effects/UIMoveHorizontal.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

void UIMoveHorizontal::onEnable() {
  if (!rectTransform) rectTransform = object().getComponent<platform::RectTransform>();
  if (!rectTransform) {
    platform::log::warning("UIMoveHorizontal on " + object().name() + " has no element to move");
    return;
  }
  uifx::restart(*this, moveRoutine, Move());
}

void UIMoveHorizontal::onDisable() { uifx::stop(*this, moveRoutine); }

platform::Routine UIMoveHorizontal::Move() {
  for (;;) {
    // Tested before the step, so the turn can come a little late: from 324 a step of 5 reaches
    // 329.
    while (rectTransform && rectTransform->localX() < kTurnX) {
      rectTransform->setLocalX(rectTransform->localX() + speed * uifx::frameTime(*this));
      co_await platform::waitFrame();
    }
    while (rectTransform && rectTransform->localX() > -kTurnX) {
      rectTransform->setLocalX(rectTransform->localX() - speed * uifx::frameTime(*this));
      co_await platform::waitFrame();
    }
    // Without the element both loops are skipped, and the outer one would spin without ever
    // waiting for a frame.
    if (!rectTransform) co_return;  // the element went away
  }
}
