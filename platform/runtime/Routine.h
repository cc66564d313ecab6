#pragma once
// Timed routines: C++20 coroutines that the scheduler resumes after a wait. A function returning
// Routine is a routine; start it with Component::startRoutine, which runs it to its first wait at once.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/runtime/AsyncOp.h"
#include "platform/runtime/Coroutine.h"
#include "platform/runtime/RoutineFramePool.h"

namespace platform {

class RoutineScheduler;

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, Frame, Seconds, UnscaledSeconds, Until, Async, FixedStep, Child };

struct Wait {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;  // duration for Seconds / UnscaledSeconds
  double start = 0.0;    // clock value when the wait began
  long long frame = 0;   // frame number when the wait began
  std::function<bool()> until;
  std::shared_ptr<AsyncState> async;
  uint64_t child = 0;
};

class Routine {
 public:
  struct promise_type {
    Wait wait;
    RoutineScheduler* scheduler = nullptr;
    uint64_t id = 0;

    static void* operator new(std::size_t size) { return allocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { releaseRoutineFrame(frame, size); }

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }  // the scheduler destroys finished frames
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = other.handle_;
      other.handle_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

  // `co_await child()` inside a routine: runs the child at once; the parent goes on when it finishes.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

 private:
  Handle handle_ = nullptr;
};

// An awaitable that records its wait in the routine's promise; the scheduler decides when it is over.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

WaitAwaiter waitFrame();
WaitAwaiter waitSeconds(float seconds);          // scaled time
WaitAwaiter waitUnscaledSeconds(float seconds);  // real time, runs while the time scale is 0
WaitAwaiter waitUntilCondition(std::function<bool()> condition);
WaitAwaiter waitWhileCondition(std::function<bool()> condition);

// g++ 12 may destroy a temporary of a co_await expression twice, so a condition that owns anything (a
// captured Ref, a string) must be a named local: `auto gone = [ref] { return !ref; }; co_await
// waitUntil(gone);`. Plain captures (this, pointers, numbers) may stay inline.
template <class F>
constexpr bool kSafeInCoAwait =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

template <class F>
WaitAwaiter waitUntil(F&& condition) {
  static_assert(kSafeInCoAwait<F>, "name a condition that owns captures before co_await (see above)");
  return waitUntilCondition(std::function<bool()>(std::forward<F>(condition)));
}
template <class F>
WaitAwaiter waitWhile(F&& condition) {
  static_assert(kSafeInCoAwait<F>, "name a condition that owns captures before co_await (see above)");
  return waitWhileCondition(std::function<bool()>(std::forward<F>(condition)));
}
WaitAwaiter waitFor(const AsyncOp& op);
WaitAwaiter waitFixedStep();

}  // namespace platform
