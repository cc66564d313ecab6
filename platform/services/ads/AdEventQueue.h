#pragma once
// Events on their way to the main thread. A backend may push from any thread; the ad system takes
// them out once per frame.
#include <mutex>
#include <vector>

#include "platform/services/ads/AdEvent.h"

namespace platform {

class AdEventQueue {
 public:
  void push(AdEvent event) {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.push_back(std::move(event));
  }
  std::vector<AdEvent> takeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<AdEvent> out;
    out.swap(events_);
    return out;
  }

 private:
  std::mutex mutex_;
  std::vector<AdEvent> events_;
};

}  // namespace platform
