#pragma once
// Handle to one GET. Filled in on the main thread by HttpClient::poll(); a routine can
// `co_await waitFor(request.op())` and then read the result.
#include <memory>
#include <string>

#include "platform/runtime/AsyncOp.h"

namespace platform {

struct HttpRequestState {
  std::string url;
  bool ok = false;
  int status = 0;  // HTTP status, 0 when no answer arrived
  std::string body;
  std::string error;
  AsyncOp op;  // done once the result is in; failed unless ok
};

class HttpRequest {
 public:
  HttpRequest();  // an empty handle: already done, failed, "no request"
  explicit HttpRequest(std::shared_ptr<HttpRequestState> state) : state_(std::move(state)) {}

  bool done() const { return state_->op.done(); }
  bool ok() const { return state_->ok; }  // done, transferred, status 2xx, body within the cap
  int status() const { return state_->status; }
  const std::string& body() const { return state_->body; }    // empty unless ok
  const std::string& error() const { return state_->error; }  // empty while pending or when ok
  const std::string& url() const { return state_->url; }
  const AsyncOp& op() const { return state_->op; }

 private:
  std::shared_ptr<HttpRequestState> state_;
};

}  // namespace platform
