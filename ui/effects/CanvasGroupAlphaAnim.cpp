/*
 * Drives a panel's opacity through a single path: enabling, FadeIn and FadeOut each hand fixed
 * start and end values to startFade, which finds the group and restarts the one routine held in
 * routine_.
 */
#include "ui/effects/CanvasGroupAlphaAnim.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"

void CanvasGroupAlphaAnim::onEnable() { startFade(0.0f, 1.0f); }
void CanvasGroupAlphaAnim::FadeIn() { startFade(0.0f, 1.0f); }
void CanvasGroupAlphaAnim::FadeOut() { startFade(1.0f, 0.0f); }

// A fade begins from its fixed value, not from the current opacity: FadeOut called at 0.4 starts
// again from 1.
void CanvasGroupAlphaAnim::startFade(float from, float to) {
  if (!canvasGroup) canvasGroup = object().getComponent<platform::OpacityGroup>();
  if (!canvasGroup) {
    platform::log::warning("CanvasGroubAlphaAnim on " + object().name() + " has no opacity group");
    return;
  }
  uifx::restart(*this, routine_, Fade(from, to));
}

platform::Routine CanvasGroupAlphaAnim::Fade(float from, float to) {
  // Real time; the end test includes timeAll itself: one more step lands past it before the exact end.
  co_await platform::tween(timeAll,
                           [this, from, to](float k) {
                             if (canvasGroup) canvasGroup->setAlpha(uifx::lerp(from, to, k));
                           },
                           {.clock = platform::Clock::Unscaled, .stepPastEnd = true});
}
