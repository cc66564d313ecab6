/*
 * Builds the waits that routines co_await. Suspending stores a Wait in the routine's promise,
 * together with the frame and clock at that moment, for the scheduler to judge. A routine needs
 * its scheduler set before its first wait.
 */
#include "platform/runtime/Routine.h"

#include <cassert>

#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/Time.h"

namespace platform {

void WaitAwaiter::await_suspend(Routine::Handle h) {
  RoutineScheduler* s = h.promise().scheduler;
  assert(s && "a routine must be started through Component::startRoutine");
  wait.frame = s->time().frameCount;
  // The start is taken from the same clock the wait is measured on.
  wait.start = wait.kind == WaitKind::UnscaledSeconds ? s->time().unscaledTime : s->time().time;
  h.promise().wait = std::move(wait);
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineScheduler* s = parent.promise().scheduler;
  assert(s && "a routine must be started through Component::startRoutine");
  const uint64_t parentId = parent.promise().id;
  Handle c = child;
  // The awaiter gives up the handle, which passes to the scheduler.
  child = nullptr;
  const uint64_t childId = s->startChild(c, parentId);
  // The child ran to its first wait. If it finished and nobody stopped the parent, go straight on.
  if (childId == 0) return !s->isRunning(RoutineHandle{parentId});
  Wait w;
  w.kind = WaitKind::Child;
  w.child = childId;
  w.frame = s->time().frameCount;
  parent.promise().wait = std::move(w);
  return true;
}

namespace {
WaitAwaiter make(WaitKind kind, double seconds = 0.0) {
  WaitAwaiter a;
  a.wait.kind = kind;
  a.wait.seconds = seconds;
  return a;
}
}  // namespace

WaitAwaiter waitFrame() { return make(WaitKind::Frame); }
WaitAwaiter waitSeconds(float seconds) { return make(WaitKind::Seconds, seconds); }
WaitAwaiter waitUnscaledSeconds(float seconds) { return make(WaitKind::UnscaledSeconds, seconds); }
WaitAwaiter waitFixedStep() { return make(WaitKind::FixedStep); }

WaitAwaiter waitUntilCondition(std::function<bool()> condition) {
  WaitAwaiter a = make(WaitKind::Until);
  a.wait.until = std::move(condition);
  return a;
}

WaitAwaiter waitWhileCondition(std::function<bool()> condition) {
  // Negated, so the scheduler needs no separate kind for "while".
  return waitUntilCondition([c = std::move(condition)] { return !c(); });
}

WaitAwaiter waitFor(const AsyncOp& op) {
  WaitAwaiter a = make(WaitKind::Async);
  // Holding the shared state keeps it alive for as long as the wait.
  a.wait.async = op.state();
  return a;
}

}  // namespace platform
