#include "ui/effects/UI_FlashEffect.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

void UI_FlashEffect::onEnable() {
  if (!canvasGroup) canvasGroup = object().getComponent<platform::OpacityGroup>();
  if (!canvasGroup) {
    platform::log::warning("UI_FlashEffect on " + object().name() + " has no opacity group");
    return;
  }
  uifx::restart(*this, routine_, Flash());
}

platform::Routine UI_FlashEffect::Flash() {
  for (float t = 0.0f; t < flashDuration;) {
    t += uifx::frameTime(*this);
    if (canvasGroup) canvasGroup->setAlpha(uifx::lerp(0.0f, 1.0f, uifx::progress(t, flashDuration)));
    co_await platform::waitFrame();
  }
  for (float t = 0.0f; t < flashDuration;) {
    t += uifx::frameTime(*this);
    if (canvasGroup) canvasGroup->setAlpha(uifx::lerp(1.0f, 0.0f, uifx::progress(t, flashDuration)));
    co_await platform::waitFrame();
  }
  object().setActive(false);
}
