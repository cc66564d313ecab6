#include "ui/effects/SpriteFlashDisappear.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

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
  for (int i = 0; i < flashesCount; ++i) {
    for (float t = 0.0f; t < kHalfFlash;) {
      t += uifx::frameTime(*this);
      if (spriteRenderer) spriteRenderer->setColor(uifx::lerp(uifx::kWhite, kHalfWhite, t / kHalfFlash));
      co_await platform::waitFrame();
    }
    for (float t = 0.0f; t < kHalfFlash;) {
      t += uifx::frameTime(*this);
      if (spriteRenderer) spriteRenderer->setColor(uifx::lerp(kHalfWhite, uifx::kWhite, t / kHalfFlash));
      co_await platform::waitFrame();
    }
  }
  for (float t = 0.0f; t < kFadeOut;) {
    t += uifx::frameTime(*this);
    if (spriteRenderer) spriteRenderer->setColor(uifx::lerp(uifx::kWhite, uifx::kClear, 2.0f * t));
    co_await platform::waitFrame();
  }
}
