#pragma once
// The part of the HTTP client that moves bytes. The desktop build runs libcurl on a worker thread; a
// browser build links its own fetch-based one instead. Called from the main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/http/HttpClientDef.h"

namespace platform {

struct HttpOutcome {
  uint64_t id = 0;
  int status = 0;     // 0 when no answer arrived
  std::string body;   // only when the transfer completed
  std::string error;  // empty when the transfer completed (whatever the status)
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;  // cancels whatever is still in flight, quickly
  virtual void submit(uint64_t id, const std::string& url, bool loopback) = 0;
  // Appends what has finished and returns the count. With wait, first blocks until at least one has
  // (the caller makes sure one is in flight; every submission finishes within the timeouts).
  virtual int collect(std::vector<HttpOutcome>& finished, bool wait) = 0;
};

std::unique_ptr<HttpTransport> makeHttpTransport(const HttpClientDef& def);

}  // namespace platform
