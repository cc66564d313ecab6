/*
 * An empty handle gets its own finished state, so the accessors need no null check.
 */
#include "platform/services/http/HttpRequest.h"

namespace platform {

HttpRequest::HttpRequest() : state_(std::make_shared<HttpRequestState>()) {
  state_->error = "no request";
  state_->op.finish(true);
}

}  // namespace platform
