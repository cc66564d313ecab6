/*
 * Raises and lowers an opacity group once per enabling, then switches its object off. With the
 * default flashDuration the whole flash takes 0.2 s.
 */
#include "ui/effects/UI_FlashEffect.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"

void UI_FlashEffect::onEnable() {
  if (!canvasGroup) canvasGroup = object().getComponent<platform::OpacityGroup>();
  if (!canvasGroup) {
    platform::log::warning("UI_FlashEffect on " + object().name() + " has no opacity group");
    return;
  }
  uifx::restart(*this, routine_, Flash());
}

platform::Routine UI_FlashEffect::Flash() {
  const auto alpha = [this](bool up) {
    return [this, up](float k) {
      // k is the progress of the current half, so the way down shows its mirror: 0.25 gives 0.75.
      if (canvasGroup) canvasGroup->setAlpha(up ? k : 1.0f - k);
    };
  };
  co_await platform::tween(flashDuration, alpha(true), {.exactEnd = false});
  co_await platform::tween(flashDuration, alpha(false), {.exactEnd = false});
  object().setActive(false);
}
