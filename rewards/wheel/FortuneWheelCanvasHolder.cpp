/*
 * Fades the screen in on enable and, on request, out again before switching its object off.
 */
#include "rewards/wheel/FortuneWheelCanvasHolder.h"

#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"
#include "rewards/wheel/UnscaledFade.h"

void FortuneWheelCanvasHolder::onEnable() {
  if (!canvasGroup) canvasGroup = object().getComponent<platform::OpacityGroup>();
  startRoutine(unscaledFade(world(), canvasGroup, 0.0f, 1.0f, timeAll));
}

void FortuneWheelCanvasHolder::Disappear() {
  // A screen that is already hidden has nothing to fade.
  if (!object().activeInHierarchy()) return;
  startRoutine(FadeOutAndHide());
}

platform::Routine FortuneWheelCanvasHolder::FadeOutAndHide() {
  co_await unscaledFade(world(), canvasGroup, 1.0f, 0.0f, timeAll);
  // Waits for the fade to end; hiding first would cut it short.
  object().setActive(false);
}
