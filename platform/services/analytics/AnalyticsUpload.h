#pragma once
// Sends event lines to the collector on a thread of its own (in the browser: the page's async fetch), so
// the frame never waits for the network.
// The queue is bounded: when the collector is slow or gone the oldest waiting events are dropped.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/analytics/AnalyticsDef.h"

namespace platform {

class AnalyticsUpload {
 public:
  explicit AnalyticsUpload(const AnalyticsDef& def);
  ~AnalyticsUpload();  // waits for the upload in flight (bounded by the timeout), drops the rest
  AnalyticsUpload(const AnalyticsUpload&) = delete;
  AnalyticsUpload& operator=(const AnalyticsUpload&) = delete;

  void enqueue(std::string body);  // never blocks on the network

  // Main thread: counts since the last call, for one log line per burst of trouble.
  std::size_t takeDropped();
  std::size_t takeFailed();
  std::size_t pending() const;

 private:
  void run();

  std::string url_;
  std::size_t limit_;
  AnalyticsPost post_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> queue_;
  std::size_t dropped_ = 0;
  std::size_t failed_ = 0;
  bool stopping_ = false;
  std::thread worker_;
#ifdef __EMSCRIPTEN__
  // The page's fetches reach the upload through this, or nothing once it is gone.
  std::shared_ptr<AnalyticsUpload*> self_;
  std::size_t inFlight_ = 0;
  long timeoutSeconds_ = 5;
#endif
};

// HTTPS POST of a JSON body with curl, TLS verified; true on a 2xx answer.
bool postJsonWithCurl(const std::string& url, const std::string& body, long timeoutSeconds);

}  // namespace platform
