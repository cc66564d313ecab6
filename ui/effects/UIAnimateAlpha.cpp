#include "ui/effects/UIAnimateAlpha.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

namespace {
constexpr float kMinFade = 1.0f;
constexpr float kMaxFade = 3.0f;
}  // namespace

void UIAnimateAlpha::onEnable() {
  if (!image) image = object().getComponent<platform::Image>();
  if (!image) {
    platform::log::warning("UIAnimateAlpha on " + object().name() + " has no image");
    return;
  }
  uifx::restart(*this, routine, Twinkle());
}

void UIAnimateAlpha::onDisable() { uifx::stop(*this, routine); }

platform::Routine UIAnimateAlpha::Twinkle() {
  platform::Random& random = world().random();
  while (image) {
    uifx::setAngle(image->object(), static_cast<float>(random.range(0, 360)));
    const float in = random.range(kMinFade, kMaxFade);
    for (float t = 0.0f; t < in && image;) {
      t += uifx::frameTime(*this);
      image->setColour(uifx::lerp(clearColor, uifx::kWhite, t / in));
      co_await platform::waitFrame();
    }
    const float out = random.range(kMinFade, kMaxFade);
    for (float t = 0.0f; t < out && image;) {
      t += uifx::frameTime(*this);
      image->setColour(uifx::lerp(uifx::kWhite, clearColor, t / out));
      co_await platform::waitFrame();
    }
    if (image) image->setColour(clearColor);
  }
}
