#include "ui/effects/AnimateImageAlpha.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"

void AnimateImageAlpha::onEnable() {
  if (!image) image = object().getComponent<platform::Image>();
  if (!image) {
    platform::log::warning("AnimateImageAlpha on " + object().name() + " has no image");
    return;
  }
  uifx::restart(*this, routine_, Blink());
}

platform::Routine AnimateImageAlpha::Blink() {
  // Real time, no exact end: the last step of each half lands on its end by the clamp.
  const platform::TweenDef def{.clock = platform::Clock::Unscaled, .exactEnd = false};
  co_await platform::tween(
      timeTo,
      [this](float k) {
        if (image) image->setColour(uifx::lerp(uifx::kClear, uifx::kWhite, k));
      },
      def);
  co_await platform::tween(
      timeTo,
      [this](float k) {
        if (image) image->setColour(uifx::lerp(uifx::kWhite, uifx::kClear, k));
      },
      def);
  object().setActive(false);
}
