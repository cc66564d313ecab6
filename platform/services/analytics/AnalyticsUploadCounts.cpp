// What the upload reports to the main thread; shared by the threaded and the browser uploads.
#include "platform/services/analytics/AnalyticsUpload.h"

namespace platform {

std::size_t AnalyticsUpload::takeDropped() {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t n = dropped_;
  dropped_ = 0;
  return n;
}

std::size_t AnalyticsUpload::takeFailed() {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::size_t n = failed_;
  failed_ = 0;
  return n;
}

std::size_t AnalyticsUpload::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

}  // namespace platform
