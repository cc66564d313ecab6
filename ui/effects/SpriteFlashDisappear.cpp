/*
 * Runs one colour routine on a sprite at each enabling: blinks first, then a fade to nothing.
 * onEnable finds the sprite and restarts the routine, so a second enabling begins the blinks anew.
 * With the default 4 flashes the blinks take 4 × 0.8 = 3.2 s and the whole 3.7 s.
 */
#include "ui/effects/SpriteFlashDisappear.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"

namespace {
constexpr glm::vec4 kHalfWhite{1.0f, 1.0f, 1.0f, 0.5f};
}

void SpriteFlashDisappear::onEnable() {
  if (!spriteRenderer) spriteRenderer = object().getComponent<platform::SpriteRenderer>();
  if (!spriteRenderer) {
    platform::log::warning("SpriteFlashDisappear on " + object().name() + " has no sprite");
    return;
  }
  uifx::restart(*this, routine_, FlashAndFade());
}

platform::Routine SpriteFlashDisappear::FlashAndFade() {
  const auto colour = [this](const glm::vec4& from, const glm::vec4& to) {
    // Copies from and to, because the outer call has returned by the time the tween uses them.
    return [this, from, to](float k) {
      if (spriteRenderer) spriteRenderer->setColor(uifx::lerp(from, to, k));
    };
  };
  for (int i = 0; i < flashesCount; ++i) {
    co_await platform::tween(kHalfFlash, colour(uifx::kWhite, kHalfWhite), {.exactEnd = false});
    co_await platform::tween(kHalfFlash, colour(kHalfWhite, uifx::kWhite), {.exactEnd = false});
  }
  // kClear is black at opacity 0, so the sprite darkens as it fades.
  co_await platform::tween(kFadeOut, colour(uifx::kWhite, uifx::kClear), {.exactEnd = false});
}
