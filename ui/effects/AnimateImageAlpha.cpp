#include "ui/effects/AnimateImageAlpha.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

void AnimateImageAlpha::onEnable() {
  if (!image) image = object().getComponent<platform::Image>();
  if (!image) {
    platform::log::warning("AnimateImageAlpha on " + object().name() + " has no image");
    return;
  }
  uifx::restart(*this, routine_, Blink());
}

platform::Routine AnimateImageAlpha::Blink() {
  for (float t = 0.0f; t < timeTo;) {
    t += uifx::unscaledFrameTime(*this);
    if (image) image->setColour(uifx::lerp(uifx::kClear, uifx::kWhite, uifx::progress(t, timeTo)));
    co_await platform::waitFrame();
  }
  for (float t = 0.0f; t < timeTo;) {
    t += uifx::unscaledFrameTime(*this);
    if (image) image->setColour(uifx::lerp(uifx::kWhite, uifx::kClear, uifx::progress(t, timeTo)));
    co_await platform::waitFrame();
  }
  object().setActive(false);
}
