#pragma once
// Tweens for routines, in place of hand-written time loops:
//   co_await tween(0.5f, [&](float k) { fade->setAlpha(1.0f - k); });
// The game's clock rule: each frame add the frame time first, apply k = clamp(t / seconds, 0, 1), then
// wait one frame; after the last step k = 1 is applied once more, exactly. An effect whose documented
// timing differs says so in its def (no exact end, unscaled time for screens shown while time stands,
// the value shown before the frame's time is added, one step landing past the end, the end reached in
// the frame the time runs out).
#include "platform/runtime/InlineFunction.h"
#include "platform/runtime/Routine.h"

namespace platform {

struct Time;

enum class Clock { Scaled, Unscaled };

struct TweenDef {
  Clock clock = Clock::Scaled;
  bool exactEnd = true;            // apply k = 1 after the loop
  bool applyBeforeAdding = false;  // each frame shows the clock before that frame's time is added
  bool stepPastEnd = false;        // run while t <= seconds: one more step lands on or past the end
  bool endInArrivalFrame = false;  // the step that reaches the end applies k = 1 at once and returns
};

// The apply callable sits in the routine's own (pooled) frame: starting a tween allocates nothing.
using TweenApply = InlineFunction<void(float k)>;
Routine tweenSteps(float seconds, TweenApply apply, TweenDef def);

// The apply lambda follows the rule of waitUntil (Routine.h): one that owns captures is named first.
template <class F>
Routine tween(float seconds, F&& apply, TweenDef def = {}) {
  static_assert(kSafeInCoAwait<F>, "name an apply lambda that owns captures before co_await (Routine.h)");
  return tweenSteps(seconds, TweenApply(std::forward<F>(apply)), def);
}

// `const Time& time = co_await routineClock();` gives a free routine the clock of the world running it.
struct ClockAwaiter {
  const Time* time = nullptr;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) noexcept;
  const Time& await_resume() const noexcept { return *time; }
};
ClockAwaiter routineClock();

}  // namespace platform
