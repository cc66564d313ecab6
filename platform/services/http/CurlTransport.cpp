// Desktop transport: one worker thread opens libcurl and drives a multi handle; the main thread only
// queues and collects under a mutex, and wakes the worker with curl_multi_wakeup.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/services/http/CurlLibrary.h"
#include "platform/services/http/HttpTransport.h"

namespace platform {
namespace {

struct Submission {
  uint64_t id = 0;
  std::string url;
  bool loopback = false;
};

struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool tooLarge = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->body.size() + n > t->cap) {
    t->tooLarge = true;
    return 0;  // aborts the transfer with CURLE_WRITE_ERROR
  }
  t->body.append(data, n);
  return n;
}

class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(const HttpClientDef& def) : def_(def) {
    worker_ = std::thread([this] { run(); });
  }

  ~CurlTransport() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake();
    worker_.join();
    if (multi_) curl_->multi_cleanup(multi_);
  }

  void submit(uint64_t id, const std::string& url, bool loopback) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queued_.push_back({id, url, loopback});
    }
    wake();
  }

  int collect(std::vector<HttpOutcome>& finished, bool wait) override {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wait) finishedGrew_.wait(lock, [this] { return !finished_.empty(); });
    const int count = static_cast<int>(finished_.size());
    for (HttpOutcome& o : finished_) finished.push_back(std::move(o));
    finished_.clear();
    return count;
  }

 private:
  void start(const Submission& s) {
    auto t = std::make_unique<Transfer>();
    t->id = s.id;
    t->cap = def_.maxBodyBytes;
    t->easy = curl_->easy_init();
    CURL* e = t->easy;
    if (!e) {
      failed_.push_back({s.id, 0, {}, "curl error: cannot create a transfer"});
      return;
    }
    curl_->easy_setopt(e, CURLOPT_URL, s.url.c_str());
    curl_->easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could leave the allowed hosts
    curl_->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(def_.timeoutSeconds * 1000.0));
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(def_.connectTimeoutSeconds * 1000.0));
    if (s.loopback) curl_->easy_setopt(e, CURLOPT_PROXY, "");  // this machine is never behind a proxy
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_->multi_add_handle(multi_, e);
    active_.emplace(e, std::move(t));
  }

  HttpOutcome finish(CURL* easy, CURLcode code) {
    auto it = active_.find(easy);
    Transfer& t = *it->second;
    HttpOutcome o;
    o.id = t.id;
    long status = 0;
    curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    o.status = static_cast<int>(status);
    if (code == CURLE_OK) {
      o.body = std::move(t.body);
    } else if (t.tooLarge) {
      o.error = "answer longer than " + std::to_string(t.cap) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      // Errors end up in the log and so in the run trace: keep them free of timings and addresses.
      curl_off_t connected = 0;
      curl_->easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
      o.error = connected > 0 ? "timed out waiting for the answer" : "timed out connecting";
    } else {
      o.error = "curl error " + std::to_string(code) + ": " + curl_->easy_strerror(code);
    }
    curl_->multi_remove_handle(multi_, easy);
    curl_->easy_cleanup(easy);
    active_.erase(it);
    return o;
  }

  // Polling with the multi handle once the worker has one; on the condition variable before that.
  void wake() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!multi_) {
      queuedGrew_.notify_all();
      return;
    }
    CURLM* multi = multi_;
    lock.unlock();
    curl_->multi_wakeup(multi);
  }

  void run() {
    {
      // Opening libcurl takes the loader's lock the main thread needs while it starts: wait for a request.
      std::unique_lock<std::mutex> lock(mutex_);
      queuedGrew_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
      if (stopping_) return;
    }
    const CurlLibrary* curl = curlLibrary();  // off the main thread
    CURLM* multi = curl ? curl->multi_init() : nullptr;
    if (!multi) {
      refuseAll(curl ? "curl error: cannot create a transfer queue" : "curl error: " + curlLibraryError());
      return;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      curl_ = curl;
      multi_ = multi;
    }
    transfer();
  }

  // Without libcurl every request fails at once with the reason, until the transport closes.
  void refuseAll(const std::string& error) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      queuedGrew_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
      if (stopping_) return;
      for (const Submission& s : queued_) finished_.push_back({s.id, 0, {}, error});
      queued_.clear();
      finishedGrew_.notify_all();
    }
  }

  void transfer() {
    std::vector<Submission> incoming;
    std::vector<HttpOutcome> done;
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) break;
        incoming.swap(queued_);
      }
      for (const Submission& s : incoming) start(s);
      incoming.clear();
      done.swap(failed_);

      int running = 0;
      curl_->multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_->multi_info_read(multi_, &left)) {
        if (msg->msg == CURLMSG_DONE) done.push_back(finish(msg->easy_handle, msg->data.result));
      }
      if (!done.empty()) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (HttpOutcome& o : done) finished_.push_back(std::move(o));
        done.clear();
        finishedGrew_.notify_all();
      }
      // Sleeps until a socket is ready, a curl timer is due, or submit()/the destructor wakes it.
      curl_->multi_poll(multi_, nullptr, 0, 5000, nullptr);
    }
    // Cancel what is still in flight; the client tells the waiting requests.
    for (auto& [easy, t] : active_) {
      curl_->multi_remove_handle(multi_, easy);
      curl_->easy_cleanup(easy);
    }
    active_.clear();
  }

  HttpClientDef def_;
  const CurlLibrary* curl_ = nullptr;  // set with multi_; read by the worker and, once set, by wake()
  CURLM* multi_ = nullptr;             // guarded by mutex_ until the worker has made it
  std::thread worker_;
  std::mutex mutex_;
  bool stopping_ = false;                                        // guarded by mutex_
  std::vector<Submission> queued_;                               // guarded by mutex_
  std::vector<HttpOutcome> finished_;                            // guarded by mutex_
  std::condition_variable finishedGrew_;                         // finished_ grew
  std::condition_variable queuedGrew_;                           // queued_ grew or stopping_ (no multi_ yet)
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active_;  // worker only
  std::vector<HttpOutcome> failed_;                              // worker only: could not start
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(const HttpClientDef& def) {
  return std::make_unique<CurlTransport>(def);
}

}  // namespace platform
