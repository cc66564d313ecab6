// The browser's upload: no threads and no curl there, so an injected post runs at once and the default
// one fails soundly (counted, logged by the service) until the page's own fetch takes it over.
#include "platform/services/analytics/AnalyticsUpload.h"

namespace platform {

bool postJsonWithCurl(const std::string&, const std::string&, long) { return false; }

AnalyticsUpload::AnalyticsUpload(const AnalyticsDef& def)
    : url_(def.collectorUrl), limit_(def.queueLimit == 0 ? 1 : def.queueLimit), post_(def.post) {}

AnalyticsUpload::~AnalyticsUpload() = default;

void AnalyticsUpload::enqueue(std::string body) {
  const bool ok = post_ && post_(url_, body);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!ok) ++failed_;
}

void AnalyticsUpload::run() {}

}  // namespace platform
