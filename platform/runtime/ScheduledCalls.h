#pragma once
// Calls by name after a delay or at an interval, on scaled time. At most one call per entry per frame:
// an interval shorter than the frame time gives one call each frame; missed calls are dropped.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Ref.h"

namespace platform {

class Component;

class ScheduledCalls {
 public:
  void schedule(Component* owner, const std::string& name, double now, float delay, float interval,
                bool repeating, std::function<void()> fn);
  void cancel(const Component* owner, const std::string& name);
  void cancelAll(const Component* owner);
  bool isScheduled(const Component* owner, const std::string& name) const;
  void run(double now);  // calls everything due
  size_t count() const;  // entries still to be called

 private:
  struct Entry {
    const Component* owner;
    Ref<Component> ownerRef;
    std::string name;
    double due;
    float interval;
    bool repeating;
    bool cancelled;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
