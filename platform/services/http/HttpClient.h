#pragma once
// Fetches small text documents over HTTPS without blocking the frame. Results are delivered on the
// main thread by poll(), once per frame; the transfers themselves run behind HttpTransport.
//
//   HttpRequest req = client.get(url);
//   co_await waitFor(req.op());
//   if (req.ok()) use(req.body()); else log(req.error());
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/services/http/HttpClientDef.h"
#include "platform/services/http/HttpRequest.h"
#include "platform/services/http/HttpTransport.h"

namespace platform {

class HttpClient {
 public:
  explicit HttpClient(const HttpClientDef& def = {});
  ~HttpClient();  // cancels what is in flight (those requests finish failed, "cancelled") and joins
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET. A URL the policy refuses (see UrlPolicy.h) is never sent: it fails at the next poll().
  HttpRequest get(const std::string& url);

  // Delivers every result that has arrived; returns at once. Main thread only.
  void poll();

  int pendingCount() const { return static_cast<int>(pending_.size()); }
  const HttpClientDef& def() const { return def_; }

 private:
  void deliver(HttpRequestState& state, HttpOutcome& outcome, bool announce);

  HttpClientDef def_;
  std::unique_ptr<HttpTransport> transport_;
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, std::shared_ptr<HttpRequestState>> pending_;
  std::vector<HttpOutcome> arrived_;  // refused at get(), or collected from the transport
  int inTransport_ = 0;               // submitted and not yet collected
};

}  // namespace platform
