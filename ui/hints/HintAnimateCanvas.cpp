#include "ui/hints/HintAnimateCanvas.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"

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
  for (int i = 0; i < flashesCount; ++i) {
    for (float t = 0.0f; t <= flashTime;) {
      if (canvasGroup) canvasGroup->setAlpha(lerp(1.0f, 0.5f, progress(t, flashTime)));
      t += frameTime(*this);
      co_await platform::waitFrame();
    }
    for (float t = 0.0f; t <= flashTime;) {
      if (canvasGroup) canvasGroup->setAlpha(lerp(0.5f, 1.0f, progress(t, flashTime)));
      t += frameTime(*this);
      co_await platform::waitFrame();
    }
  }
  for (float t = 0.0f; t <= kFadeOut;) {
    t += frameTime(*this);
    if (canvasGroup) canvasGroup->setAlpha(lerp(1.0f, 0.0f, t / kFadeOut));
    co_await platform::waitFrame();
  }
  if (platform::OpacityGroup* group = canvasGroup.get()) group->object().setActive(false);
}
