/*
 * Loops an element's scale up and back, started on enabling if asked or by StartEffect, and
 * stopped by PauseEffect or disabling. The handle in effectCoroutine tells StartEffect whether a
 * pulse is already running.
 */
#include "ui/effects/UIPulsingEffect.h"

#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"

void UIPulsingEffect::onEnable() {
  delayWait = delay;
  if (startAutomatically) StartEffect();
}

void UIPulsingEffect::onDisable() { PauseEffect(); }

void UIPulsingEffect::StartEffect() {
  // Checked here rather than through restart, which would cut off the running pulse.
  if (pulsing() || !uifx::canStart(*this)) return;
  effectCoroutine.handle = startRoutine(Pulse());
}

void UIPulsingEffect::PauseEffect() {
  uifx::stop(*this, effectCoroutine);
  uifx::setAngle(object(), 0.0f);
}

void UIPulsingEffect::ChangeDuration(float newDuration, float newDelay) {
  duration = newDuration;
  delay = newDelay;
}

platform::Routine UIPulsingEffect::Pulse() {
  platform::Transform& tr = object().transform();
  for (;;) {
    // Read anew each cycle, so a duration from ChangeDuration counts from the next pulse: 1 s
    // gives two halves of 0.5 s.
    const float half = duration * 0.5f;
    co_await platform::tween(
        half, [&](float k) { tr.setLocalScale(glm::vec3(uifx::lerp(1.0f, scaleMultiplier, k))); },
        {.exactEnd = false});
    co_await platform::tween(
        half, [&](float k) { tr.setLocalScale(glm::vec3(uifx::lerp(scaleMultiplier, 1.0f, k))); },
        {.exactEnd = false});
    co_await platform::waitSeconds(delayWait);
  }
}
