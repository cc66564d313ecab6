/*
 * Steps an image through its sprites while a tween fades it, then switches the object off.
 * Enabling and StartEffect both restart the routine. The place in the list is kept in
 * currentNumber between runs, so a replay goes on from the next picture rather than the first.
 */
#include "ui/effects/UITextureAnimate.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"

void UITextureAnimate::onEnable() { StartEffect(); }

void UITextureAnimate::StartEffect() {
  if (!image) image = object().getComponent<platform::Image>();
  if (!image) {
    platform::log::warning("UITextureAnimate on " + object().name() + " has no image");
    return;
  }
  // Warns but goes on: without pictures the image still fades and the object is still hidden.
  if (sprites.empty()) platform::log::warning("UITextureAnimate on " + object().name() + " has no pictures");
  uifx::restart(*this, routine_, Flip());
}

platform::Routine UITextureAnimate::Flip() {
  // One sprite a frame while the colour fades; no exact end (the last step lands on it by the clamp).
  co_await platform::tween(duration,
                           [this](float k) {
                             if (platform::Image* img = image.get()) {
                               if (!sprites.empty()) {
                                 const int count = static_cast<int>(sprites.size());
                                 // currentNumber is public and the list can change, so any value
                                 // is brought into range first: -1 with 4 pictures becomes 3,
                                 // where a plain remainder would stay negative.
                                 currentNumber = ((currentNumber % count) + count) % count;
                                 img->setSprite(sprites[static_cast<size_t>(currentNumber)]);
                                 currentNumber = (currentNumber + 1) % count;
                               }
                               img->setColour(uifx::lerp(uifx::kWhite, uifx::kWhiteClear, k));
                             }
                           },
                           {.exactEnd = false});
  // Being inactive is what lets the next activation call onEnable and play the flip again.
  object().setActive(false);
}
