#pragma once
// The HTTP client as an engine system: results are delivered at the start of every frame, so routines
// waiting on a request resume in that same frame.
#include <string>

#include "platform/runtime/System.h"
#include "platform/services/http/HttpClient.h"

namespace platform {

class HttpSystem final : public System {
 public:
  explicit HttpSystem(const HttpClientDef& def = {}) : client_(def) {}
  const char* systemName() const override { return "http"; }
  void beginFrame(World&) override { client_.poll(); }

  HttpRequest get(const std::string& url) { return client_.get(url); }
  HttpClient& client() { return client_; }

 private:
  HttpClient client_;
};

}  // namespace platform
