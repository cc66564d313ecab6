#include "platform/runtime/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/runtime/Component.h"
#include "platform/runtime/Time.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() { stopAll(); }

// Slots stay in start order and ids grow with every start, so the slots are sorted by id.
RoutineScheduler::Slot* RoutineScheduler::find(uint64_t id) {
  return const_cast<Slot*>(static_cast<const RoutineScheduler*>(this)->find(id));
}

const RoutineScheduler::Slot* RoutineScheduler::find(uint64_t id) const {
  auto it = std::lower_bound(slots_.begin(), slots_.end(), id,
                             [](const Slot& slot, uint64_t wanted) { return slot.id < wanted; });
  return it == slots_.end() || it->id != id ? nullptr : &*it;
}

uint64_t RoutineScheduler::add(Routine::Handle h, Component* owner, uint64_t parent) {
  const uint64_t id = nextId_++;
  h.promise().scheduler = this;
  h.promise().id = id;
  Slot slot;
  slot.id = id;
  slot.handle = h;
  slot.owner = owner;
  slot.ownerRef = Ref<Component>(owner);
  slot.parent = parent;
  slots_.push_back(std::move(slot));
  ++live_;
  return id;
}

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
  if (!routine.valid()) return {};
  const uint64_t id = add(routine.release(), owner, 0);
  run(id);
  const Slot* s = find(id);
  const bool alive = s && !s->done && !s->stopRequested;
  if (depth_ == 0) collect();
  return alive ? RoutineHandle{id} : RoutineHandle{id};  // a finished handle stops nothing
}

uint64_t RoutineScheduler::startChild(Routine::Handle child, uint64_t parentId) {
  if (!child) return 0;
  const Slot* parent = find(parentId);
  Component* owner = parent ? parent->owner : nullptr;
  const uint64_t id = add(child, owner, parentId);
  run(id);
  const Slot* s = find(id);
  return s && !s->done ? id : 0;
}

void RoutineScheduler::run(uint64_t id) {
  Slot* slot = find(id);
  if (!slot || slot->done || slot->stopRequested || slot->running) return;
  Routine::Handle h = slot->handle;
  slot->running = true;
  ++depth_;
  h.resume();
  --depth_;
  slot = find(id);  // the vector may have grown while it ran
  slot->running = false;
  if (!h.done()) return;
  slot->done = true;
  const uint64_t parentId = slot->parent;
  if (!parentId) return;
  // A child that finished on a later frame: resume its parent now, from here rather than from inside
  // the child's final step, so the parent may freely end the child's frame.
  Slot* parent = find(parentId);
  if (parent && !parent->running && parent->handle.promise().wait.kind == WaitKind::Child &&
      parent->handle.promise().wait.child == id) {
    run(parentId);
  }
}

void RoutineScheduler::requestStop(Slot& slot) {
  if (slot.stopRequested || slot.done) return;
  slot.stopRequested = true;
  const Wait& w = slot.handle.promise().wait;
  if (w.kind == WaitKind::Child) {
    if (Slot* child = find(w.child)) requestStop(*child);
  }
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (Slot* s = find(handle.id)) requestStop(*s);
  if (depth_ == 0) collect();
}

void RoutineScheduler::stopAllOf(const Component* owner) {
  if (!owner) return;
  for (Slot& s : slots_) {
    if (s.owner == owner) requestStop(s);
  }
  if (depth_ == 0) collect();
}

void RoutineScheduler::stopAll() {
  for (Slot& s : slots_) requestStop(s);
  if (depth_ == 0) collect();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  const Slot* s = find(handle.id);
  return s && !s->done && !s->stopRequested;
}

bool RoutineScheduler::ready(const Slot& slot, Phase phase) const {
  if (slot.done || slot.stopRequested || slot.running) return false;
  const Wait& w = slot.handle.promise().wait;
  const bool laterFrame = time_.frameCount > w.frame;
  switch (w.kind) {
    case WaitKind::None:
      return phase == Phase::Frame;
    case WaitKind::Frame:
      return phase == Phase::Frame && laterFrame;
    case WaitKind::Seconds:
      return phase == Phase::Frame && laterFrame && time_.time - w.start >= w.seconds - kTimeTolerance;
    case WaitKind::UnscaledSeconds:
      return phase == Phase::Frame && laterFrame &&
             time_.unscaledTime - w.start >= w.seconds - kTimeTolerance;
    case WaitKind::Until:
      return phase == Phase::Frame && laterFrame && (!w.until || w.until());
    case WaitKind::Async:
      return phase != Phase::FixedStep && (!w.async || w.async->done);
    case WaitKind::FixedStep:
      return phase == Phase::FixedStep;
    case WaitKind::Child: {
      // Normally resumed by the child's completion; this covers a child stopped from outside.
      const Slot* c = find(w.child);
      return phase == Phase::Frame && (!c || c->done || c->stopRequested);
    }
  }
  return false;
}

void RoutineScheduler::resumePhase(Phase phase) {
  // Owners destroyed without telling us (should not happen, but never resume into freed memory).
  for (Slot& s : slots_) {
    if (s.owner && !s.ownerRef) requestStop(s);
  }
  scratch_.clear();
  for (const Slot& s : slots_) scratch_.push_back(s.id);
  for (uint64_t id : scratch_) {
    const Slot* s = find(id);
    if (s && ready(*s, phase)) run(id);
  }
  collect();
}

void RoutineScheduler::resumeFrame() { resumePhase(Phase::Frame); }
void RoutineScheduler::resumeFixedStep() { resumePhase(Phase::FixedStep); }
void RoutineScheduler::resumeAsyncDone() { resumePhase(Phase::AsyncDone); }

void RoutineScheduler::collect() {
  if (depth_ != 0) return;
  dead_.clear();
  size_t w = 0;
  for (size_t r = 0; r < slots_.size(); ++r) {
    Slot& s = slots_[r];
    if ((s.done || s.stopRequested) && !s.running) {
      dead_.push_back(s.handle);
      continue;
    }
    if (w != r) slots_[w] = std::move(s);
    ++w;
  }
  if (dead_.empty()) return;
  slots_.resize(w);
  live_ = slots_.size();
  // Destroy after the bookkeeping is consistent: locals' destructors may call back into the scheduler
  // (a nested collect waits for depth_ to come back to 0, so dead_ stays as it is meanwhile).
  ++depth_;
  for (Routine::Handle h : dead_) h.destroy();
  --depth_;
  dead_.clear();
}

}  // namespace platform
