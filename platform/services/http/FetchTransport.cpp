// The browser's transport: emscripten's fetch (the page's own async XHR), finished on the main thread.
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <unordered_set>

#include "platform/services/http/HttpTransport.h"

namespace platform {

namespace {

class FetchTransport final : public HttpTransport {
 public:
  explicit FetchTransport(const HttpClientDef& def) : def_(def) {}
  ~FetchTransport() override {
    for (emscripten_fetch_t* f : inFlight_) {
      delete static_cast<Pending*>(f->userData);
      f->userData = nullptr;  // a callback that still fires only frees the fetch
      emscripten_fetch_close(f);
    }
  }

  void submit(uint64_t id, const std::string& url, bool) override {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(def_.timeoutSeconds * 1000.0);
    attr.onsuccess = &FetchTransport::finished;
    attr.onerror = &FetchTransport::finished;
    attr.userData = new Pending{this, id};
    if (emscripten_fetch_t* f = emscripten_fetch(&attr, url.c_str())) {
      inFlight_.insert(f);
    } else {
      delete static_cast<Pending*>(attr.userData);
      done_.push_back({.id = id, .error = "fetch could not start"});
    }
  }

  int collect(std::vector<HttpOutcome>& finished, bool) override {
    // No blocking in the page: a settled collect returns what has arrived, like a plain one.
    const int n = static_cast<int>(done_.size());
    for (HttpOutcome& o : done_) finished.push_back(std::move(o));
    done_.clear();
    return n;
  }

 private:
  struct Pending {
    FetchTransport* owner;  // outlives the fetch: closing the transport drops every Pending first
    uint64_t id;
  };

  static void finished(emscripten_fetch_t* f) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(f->userData));
    if (pending) pending->owner->land(*f, pending->id);
    emscripten_fetch_close(f);
  }

  void land(emscripten_fetch_t& f, uint64_t id) {
    inFlight_.erase(&f);
    HttpOutcome o{.id = id, .status = f.status};
    if (f.status == 0) {
      o.error = "no answer";
    } else if (f.numBytes > def_.maxBodyBytes) {
      o.error = "answer too long";
    } else {
      o.body.assign(f.data, static_cast<size_t>(f.numBytes));
    }
    done_.push_back(std::move(o));
  }

  HttpClientDef def_;
  std::unordered_set<emscripten_fetch_t*> inFlight_;
  std::vector<HttpOutcome> done_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(const HttpClientDef& def) {
  return std::make_unique<FetchTransport>(def);
}

}  // namespace platform
