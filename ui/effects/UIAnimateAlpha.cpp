/*
 * Loops a fade of an image in and out, at a new angle each round. onEnable finds the image and
 * starts the loop, onDisable stops it. The loop awaits two tweens per round, so a round lasts 2 to
 * 6 s, and it ends by itself once the image is gone.
 */
#include "ui/effects/UIAnimateAlpha.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"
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
    // Turned at the start of a round, while the default clearColor hides the jump. The angle is a
    // whole number of degrees from 0 to 359.
    uifx::setAngle(image->object(), static_cast<float>(random.range(0, 360)));
    const float in = random.range(kMinFade, kMaxFade);
    co_await platform::tween(in,
                             [this](float k) {
                               // The image can go away between two steps of the tween, so it is
                               // checked at each one.
                               if (image) image->setColour(uifx::lerp(clearColor, uifx::kWhite, k));
                             },
                             {.exactEnd = false});
    const float out = random.range(kMinFade, kMaxFade);
    co_await platform::tween(out,
                             [this](float k) {
                               if (image) image->setColour(uifx::lerp(uifx::kWhite, clearColor, k));
                             },
                             {.exactEnd = false});
    // Sets the clear colour outright, so the next turn does not depend on where the last step of
    // the fade ended.
    if (image) image->setColour(clearColor);
  }
}
