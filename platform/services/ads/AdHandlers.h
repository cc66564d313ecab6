#pragma once
// Callbacks for one ad format; empty ones are skipped. They run on the main thread between frames.
#include <functional>
#include <string>

#include "platform/services/ads/AdEvent.h"

namespace platform {

using AdListenerId = int;

struct AdHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const std::string& message)> failedToShow;
  std::function<void(const AdReward& reward)> earned;
  std::function<void()> closed;
  std::function<void()> leftApplication;
  std::function<void(const AdEvent& event)> any;  // every event of the format, after the specific one
};

}  // namespace platform
