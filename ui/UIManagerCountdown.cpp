// The countdown: its bar, the danger third, a freeze, and the loss when it runs out.
#include "ui/UIManager.h"

#include "platform/render/Palette.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "ui/UIManagerSupport.h"
#include "ui/effects/UIShaker.h"

using platform::Routine;
using platform::waitFrame;
namespace palette = platform::palette;

// ---- countdown ----

void UIManager::stopTimerRoutine() {
  if (timerRoutine_) stopRoutine(timerRoutine_);
  timerRoutine_ = {};
}

// Any countdown still running is stopped first, so two routines never drive the same bar. The
// danger look is undone here too, since the last countdown may have ended red and shaking.
void UIManager::StartTimer(float timeValue) {
  stopTimerRoutine();
  // Written as a negated test so that NaN is caught along with zero and negatives. In all three
  // cases Countdown skips its loop and goes straight to the loss.
  if (!(timeValue > 0.0f))
    platform::log::warning("Countdown of " + std::to_string(timeValue) + " s: it runs out at once");
  if (platform::Slider* bar = timerPanel.get()) {
    bar->object().setActive(true);
    bar->setValue(1.0f);
  }
  if (UIShaker* shaker = timerShaker.get()) shaker->PauseEffect();
  if (platform::Image* fill = timerInnerImage.get()) fill->setColour(palette::kWhite);
  reachedQuarter = false;
  allowTimerToStart = true;
  platform::trace::emit("timer_started", {{"seconds", timeValue}});
  timerRoutine_ = startRoutine(Countdown(timeValue));
}

Routine UIManager::Countdown(float timeValue) {
  float remaining = timeValue;
  while (!allowTimerToStart) co_await waitFrame();
  while (remaining > 0.0f && allowTimerToStart) {
    // A frozen countdown ends as soon as it is no longer allowed, so it cannot lose a later level.
    while (pausetimer && allowTimerToStart) co_await waitFrame();
    if (!allowTimerToStart) break;
    remaining -= world().time().deltaTime;
    // Only the bar's value is clamped at 0. With 30 s given and 12 s left, the bar shows 0.4.
    const float fraction = std::max(remaining, 0.0f) / timeValue;
    // reachedQuarter makes this a single switch per countdown, so the shake isn't restarted each
    // frame.
    if (!reachedQuarter && remaining / timeValue < kDangerFraction) {
      reachedQuarter = true;
      if (UIShaker* shaker = timerShaker.get()) shaker->StartEffect();
      if (platform::Image* fill = timerInnerImage.get()) fill->setColour(palette::kRed);
    }
    if (platform::Slider* bar = timerPanel.get()) bar->setValue(fraction);
    co_await waitFrame();
  }
  // Cleared before the loss is reported: OnLoseLevel can lead to stopTimerRoutine, which would
  // otherwise stop the very routine that is making the call.
  timerRoutine_ = {};
  if (allowTimerToStart) {
    platform::trace::emit("timer_expired");
    OnLoseLevel();
  }
}

void UIManager::StopTimer() {
  allowTimerToStart = false;
  stopTimerRoutine();
}
