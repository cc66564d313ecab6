#pragma once
// Runs routines. Frames are destroyed only from the scheduler's own loop, never from inside a running
// routine, so a routine may stop itself, its parent or its own object safely.
#include <cstdint>
#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace platform {

class Component;
struct Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle start(Routine routine, Component* owner);
  void stop(RoutineHandle handle);
  void stopAllOf(const Component* owner);
  void stopAll();
  bool isRunning(RoutineHandle handle) const;
  size_t count() const { return live_; }

  void resumeFrame();      // once per frame, after the per-frame callbacks
  void resumeFixedStep();  // after each physics step
  void resumeAsyncDone();  // after scene operations completed in this frame

  // Used by the awaiters.
  uint64_t startChild(Routine::Handle child, uint64_t parentId);
  const Time& time() const { return time_; }

 private:
  struct Slot {
    uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    uint64_t parent = 0;  // waiting parent, if this is a child
    bool running = false;
    bool stopRequested = false;
    bool done = false;
  };
  enum class Phase { Frame, FixedStep, AsyncDone };

  Slot* find(uint64_t id);
  const Slot* find(uint64_t id) const;
  uint64_t add(Routine::Handle h, Component* owner, uint64_t parent);
  void run(uint64_t id);  // resume once, then settle the result
  bool ready(const Slot& slot, Phase phase) const;
  void requestStop(Slot& slot);
  void collect();  // destroys frames of finished or stopped routines
  void resumePhase(Phase phase);

  const Time& time_;
  std::vector<Slot> slots_;  // in start order, so sorted by id: found by binary search, no index to allocate
  uint64_t nextId_ = 1;
  size_t live_ = 0;
  int depth_ = 0;  // nesting of run() calls
  std::vector<uint64_t> scratch_;
  std::vector<Routine::Handle> dead_;  // collect()'s scratch, kept so a routine ending allocates nothing
};

}  // namespace platform
