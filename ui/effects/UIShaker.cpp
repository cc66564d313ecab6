/*
 * Loops a swing of the element's angle through three tweens and a rest. StartEffect leaves a
 * running swing alone; PauseEffect, which disabling also calls, stops it and sets the angle to 0.
 */
#include "ui/effects/UIShaker.h"

#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"

void UIShaker::onEnable() {
  delayWait = delay;
  if (startAutomatically) StartEffect();
}

void UIShaker::onDisable() { PauseEffect(); }

void UIShaker::StartEffect() {
  if (swinging() || !uifx::canStart(*this)) return;
  effectCoroutine.handle = startRoutine(Swing());
}

void UIShaker::PauseEffect() {
  uifx::stop(*this, effectCoroutine);
  uifx::setAngle(object(), 0.0f);
}

platform::Routine UIShaker::Swing() {
  for (;;) {
    // Read again each cycle, so a new duration counts from the next swing. With 2 s the parts take
    // 0.5, 1 and 0.5 s, the middle one being longer because it crosses from one side to the other.
    const float quarter = duration * 0.25f;
    const auto swing = [this](float from, float to) {
      return [this, from, to](float k) { uifx::setAngle(object(), uifx::lerp(from, to, k)); };
    };
    co_await platform::tween(quarter, swing(0.0f, fromAngle), {.exactEnd = false});
    co_await platform::tween(duration * 0.5f, swing(fromAngle, toAngle), {.exactEnd = false});
    co_await platform::tween(quarter, swing(toAngle, 0.0f), {.exactEnd = false});
    co_await platform::waitSeconds(delayWait);
  }
}
