#pragma once
// Settings of the analytics service.
#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// Sends one event body to the collector; true when it was accepted. Runs on the upload thread.
using AnalyticsPost = std::function<bool(const std::string& url, const std::string& body)>;

struct AnalyticsDef {
  std::string dataDir;                       // folder of the event file; empty: no file
  std::string fileName = "analytics.jsonl";  // one JSON object per line, flushed per line
  std::string collectorUrl;                  // empty: no upload
  std::size_t queueLimit = 64;               // events waiting for upload; the oldest are dropped beyond it
  long timeoutSeconds = 5;                   // per upload
  AnalyticsPost post;                        // empty: HTTPS POST through curl
};

}  // namespace platform
