/*
 * Holds delayed and repeating calls in one list that run() walks once per call. Cancelling only
 * marks an entry, and run() erases marked ones after its loop, so a call may cancel or schedule
 * others without shifting the indices in use.
 */
#include "platform/runtime/ScheduledCalls.h"

#include <algorithm>

#include "platform/runtime/Component.h"
#include "platform/runtime/Time.h"

namespace platform {

void ScheduledCalls::schedule(Component* owner, const std::string& name, double now, float delay,
                              float interval, bool repeating, std::function<void()> fn) {
  Entry e;
  e.owner = owner;
  e.ownerRef = Ref<Component>(owner);
  e.name = name;
  // A negative delay counts as none.
  e.due = now + std::max(0.0f, delay);
  e.interval = std::max(0.0f, interval);
  e.repeating = repeating;
  e.cancelled = false;
  e.fn = std::move(fn);
  entries_.push_back(std::move(e));
}

void ScheduledCalls::cancel(const Component* owner, const std::string& name) {
  for (Entry& e : entries_) {
    if (e.owner == owner && e.name == name) e.cancelled = true;
  }
}

void ScheduledCalls::cancelAll(const Component* owner) {
  for (Entry& e : entries_) {
    if (e.owner == owner) e.cancelled = true;
  }
}

bool ScheduledCalls::isScheduled(const Component* owner, const std::string& name) const {
  for (const Entry& e : entries_) {
    // An entry whose owner is gone no longer counts, even before run() has removed it.
    if (!e.cancelled && e.owner == owner && e.name == name && e.ownerRef) return true;
  }
  return false;
}

size_t ScheduledCalls::count() const {
  size_t n = 0;
  for (const Entry& e : entries_) n += !e.cancelled && e.ownerRef ? 1 : 0;
  return n;
}

void ScheduledCalls::run(double now) {
  // Entries added by a call wait for the next frame; index-based because calls may schedule more.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].cancelled || !entries_[i].ownerRef) {
      entries_[i].cancelled = true;
      continue;
    }
    if (entries_[i].due > now + kTimeTolerance) continue;
    std::function<void()> fn = entries_[i].fn;  // the call may reallocate entries_
    if (entries_[i].repeating) {
      // Steps from the due time, not from now, so a slightly late frame does not shift the rhythm.
      // Due at 1.0 with interval 0.5 and now at 2.2, the next would be 1.5, already past, so it
      // becomes 2.7.
      double next = entries_[i].due + entries_[i].interval;
      if (next <= now + kTimeTolerance)
        next = now + std::max(entries_[i].interval, 1e-9f);  // drop missed calls
      entries_[i].due = next;
    } else {
      // Marked before the call, so inside it the name already reads as unscheduled unless
      // scheduled again.
      entries_[i].cancelled = true;
    }
    fn();
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                 entries_.end());
}

}  // namespace platform
