// The browser's upload: no threads and no curl there, so each event goes out as the page's own async
// fetch (a POST), its answer counted on the main thread when it lands. An injected post runs at once.
#include <emscripten/fetch.h>

#include <cstring>

#include "platform/services/analytics/AnalyticsUpload.h"

namespace platform {

namespace {

struct PagePost {
  std::shared_ptr<AnalyticsUpload*> upload;
  std::string body;  // alive until the answer lands
};

}  // namespace

bool postJsonWithCurl(const std::string&, const std::string&, long) { return false; }

AnalyticsUpload::AnalyticsUpload(const AnalyticsDef& def)
    : url_(def.collectorUrl),
      limit_(def.queueLimit == 0 ? 1 : def.queueLimit),
      post_(def.post),
      self_(std::make_shared<AnalyticsUpload*>(this)),
      timeoutSeconds_(def.timeoutSeconds > 0 ? def.timeoutSeconds : 5) {}

AnalyticsUpload::~AnalyticsUpload() { *self_ = nullptr; }  // answers still on their way find nobody

void AnalyticsUpload::enqueue(std::string body) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (post_) {
    if (!post_(url_, body)) ++failed_;
    return;
  }
  if (inFlight_ >= limit_) {  // the collector is slow or gone: as the threaded queue, drop
    ++dropped_;
    return;
  }
  static const char* const headers[] = {"Content-Type", "application/json", nullptr};
  auto* post = new PagePost{self_, std::move(body)};
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "POST");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(timeoutSeconds_ * 1000);
  attr.requestHeaders = headers;
  attr.requestData = post->body.data();
  attr.requestDataSize = post->body.size();
  attr.userData = post;
  attr.onsuccess = [](emscripten_fetch_t* f) {
    std::unique_ptr<PagePost> landed(static_cast<PagePost*>(f->userData));
    if (AnalyticsUpload* upload = *landed->upload) {
      std::lock_guard<std::mutex> done(upload->mutex_);
      --upload->inFlight_;
      if (f->status < 200 || f->status >= 300) ++upload->failed_;
    }
    emscripten_fetch_close(f);
  };
  attr.onerror = attr.onsuccess;
  ++inFlight_;
  if (!emscripten_fetch(&attr, url_.c_str())) {
    delete post;
    --inFlight_;
    ++failed_;
  }
}

void AnalyticsUpload::run() {}

}  // namespace platform
