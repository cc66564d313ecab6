/*
 * Runs a timed routine that feeds progress from 0 to 1 to a callback, one step per frame, with the
 * def choosing the clock and how the end is reached.
 */
#include "platform/runtime/Tween.h"

#include <algorithm>

#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/Time.h"

namespace platform {

bool ClockAwaiter::await_suspend(Routine::Handle h) noexcept {
  // await_ready returns false just so that this runs and can reach the clock through the promise.
  time = &h.promise().scheduler->time();
  return false;  // nothing to wait for: go straight on
}

ClockAwaiter routineClock() { return {}; }

Routine tweenSteps(float seconds, TweenApply apply, TweenDef def) {
  const Time& time = co_await routineClock();
  const float d = std::max(seconds, 0.0f);
  const auto k = [d](float t) { return d > 0.0f ? std::clamp(t / d, 0.0f, 1.0f) : 1.0f; };
  const auto frameTime = [&] { return def.clock == Clock::Scaled ? time.deltaTime : time.unscaledDeltaTime; };
  // By default, 0.5 seconds at 0.25 per frame applies 0.5, 1 and the final 1; zero seconds skips
  // the loop.
  for (float t = 0.0f; def.stepPastEnd ? t <= d : t < d;) {
    if (def.applyBeforeAdding) {
      apply(k(t));
      t += frameTime();
    } else {
      t += frameTime();
      if (def.endInArrivalFrame && t >= d) {
        apply(1.0f);
        co_return;
      }
      apply(k(t));
    }
    co_await waitFrame();
  }
  if (def.exactEnd) apply(1.0f);
}

}  // namespace platform
