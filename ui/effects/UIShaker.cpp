#include "ui/effects/UIShaker.h"

#include "platform/runtime/Object.h"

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
    const float quarter = duration * 0.25f;
    for (float t = 0.0f; t < quarter;) {
      t += uifx::frameTime(*this);
      uifx::setAngle(object(), uifx::lerp(0.0f, fromAngle, uifx::progress(t, quarter)));
      co_await platform::waitFrame();
    }
    const float half = duration * 0.5f;
    for (float t = 0.0f; t < half;) {
      t += uifx::frameTime(*this);
      uifx::setAngle(object(), uifx::lerp(fromAngle, toAngle, uifx::progress(t, half)));
      co_await platform::waitFrame();
    }
    for (float t = 0.0f; t < quarter;) {
      t += uifx::frameTime(*this);
      uifx::setAngle(object(), uifx::lerp(toAngle, 0.0f, uifx::progress(t, quarter)));
      co_await platform::waitFrame();
    }
    co_await platform::waitSeconds(delayWait);
  }
}
