#include "ui/hints/HintAnimateCanvas.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"

using uifx::frameTime;
using uifx::lerp;
using uifx::progress;

void HintAnimateCanvas::onEnable() {
  if (!canvasGroup) canvasGroup = object().getComponent<platform::OpacityGroup>();
  if (!canvasGroup) {
    platform::log::warning("HintAnimateCanvas on " + object().name() + " has no opacity group");
    return;
  }
  uifx::restart(*this, routine_, AnimateCanvasUI());
}

platform::Routine HintAnimateCanvas::AnimateCanvasUI() {
  // The pulses show the opacity for the clock before this frame's time is added, and run up to and
  // including flashTime; the last value of a half may fall a step short of its end.
  const auto alpha = [this](float from, float to) {
    return [this, from, to](float k) {
      if (canvasGroup) canvasGroup->setAlpha(lerp(from, to, k));
    };
  };
  const platform::TweenDef pulse{.exactEnd = false, .applyBeforeAdding = true, .stepPastEnd = true};
  for (int i = 0; i < flashesCount; ++i) {
    co_await platform::tween(flashTime, alpha(1.0f, 0.5f), pulse);
    co_await platform::tween(flashTime, alpha(0.5f, 1.0f), pulse);
  }
  co_await platform::tween(kFadeOut, alpha(1.0f, 0.0f), {.exactEnd = false, .stepPastEnd = true});
  if (platform::OpacityGroup* group = canvasGroup.get()) group->object().setActive(false);
}
