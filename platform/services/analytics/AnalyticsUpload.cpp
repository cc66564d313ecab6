/*
 * Posts queued event bodies one at a time from a worker thread. enqueue and the worker share the
 * queue and the counters under one mutex, which is released during the network call. A body that
 * fails is counted and not sent again.
 */
#include "platform/services/analytics/AnalyticsUpload.h"

#include "platform/services/http/CurlLibrary.h"

namespace platform {

namespace {
// Claiming all bytes matters: curl treats a smaller count as a write error, and without a callback
// it would print the answer to stdout.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }
}  // namespace

bool postJsonWithCurl(const std::string& url, const std::string& body, long timeoutSeconds) {
  const CurlLibrary* lib = curlLibrary();  // opened by the upload thread, not at start
  if (!lib) return false;
  CURL* curl = lib->easy_init();
  if (!curl) return false;
  curl_slist* headers = lib->slist_append(nullptr, "Content-Type: application/json");
  headers = lib->slist_append(headers, "Expect:");  // no 100-continue round trip
  lib->easy_setopt(curl, CURLOPT_URL, url.c_str());
  lib->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // curl keeps this pointer without copying, so body must live until easy_perform returns.
  lib->easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  lib->easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  // Keeps curl from using signals for timeouts, which is unsuitable off the main thread.
  lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib->easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
  lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
  lib->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  lib->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // An empty string turns proxies off, including those set in environment variables.
  lib->easy_setopt(curl, CURLOPT_PROXY, "");
  lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
  const CURLcode result = lib->easy_perform(curl);
  long status = 0;
  lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  lib->slist_free_all(headers);
  lib->easy_cleanup(curl);
  return result == CURLE_OK && status >= 200 && status < 300;
}

// A limit of 0 becomes 1; otherwise enqueue would pop from an empty queue.
AnalyticsUpload::AnalyticsUpload(const AnalyticsDef& def)
    : url_(def.collectorUrl), limit_(def.queueLimit == 0 ? 1 : def.queueLimit), post_(def.post) {
  if (!post_) {
    // curl reads 0 as no timeout, which could leave the destructor waiting without end.
    const long timeout = def.timeoutSeconds > 0 ? def.timeoutSeconds : 5;
    post_ = [timeout](const std::string& url, const std::string& body) {
      return postJsonWithCurl(url, body, timeout);
    };
  }
  // Started last, when every member the worker uses is ready.
  worker_ = std::thread([this] { run(); });
}

AnalyticsUpload::~AnalyticsUpload() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  worker_.join();
}

void AnalyticsUpload::enqueue(std::string body) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // With a limit of 64, the 65th waiting body pushes out the first. The one being sent has
    // already left the queue and does not count.
    if (queue_.size() >= limit_) {
      queue_.pop_front();
      ++dropped_;
    }
    queue_.push_back(std::move(body));
  }
  wake_.notify_one();
}

void AnalyticsUpload::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Tested before the queue, so stopping wins over waiting bodies.
    if (stopping_) return;
    std::string body = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    const bool ok = post_(url_, body);
    lock.lock();
    if (!ok) ++failed_;
  }
}

}  // namespace platform
