/*
 * Turns each GET into a shared state and an id, and later matches the answer to them. get() files
 * the state in pending_ and either submits the URL or puts a refusal straight into arrived_.
 * poll() gathers transport results into the same list and hands those still pending to deliver(),
 * which fills the state the caller's handle shares. The destructor finishes whatever is left.
 */
#include "platform/services/http/HttpClient.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/services/http/UrlPolicy.h"

namespace platform {

HttpClient::HttpClient(const HttpClientDef& def) : def_(def), transport_(makeHttpTransport(def)) {}

HttpClient::~HttpClient() {
  transport_.reset();  // joins the worker; nothing more can arrive
  for (auto& [id, state] : pending_) {
    HttpOutcome cancelled;
    cancelled.error = "cancelled";
    for (HttpOutcome& o : arrived_) {
      if (o.id == id) cancelled = std::move(o);  // a refusal that was never polled keeps its reason
    }
    deliver(*state, cancelled, false);
  }
}

HttpRequest HttpClient::get(const std::string& url) {
  auto state = std::make_shared<HttpRequestState>();
  state->url = url;
  const uint64_t id = nextId_++;
  pending_.emplace(id, state);
  const UrlCheck check = checkUrl(url);
  if (check.allowed) {
    transport_->submit(id, url, check.loopback);
    ++inTransport_;
  } else {
    HttpOutcome refused;
    refused.id = id;
    refused.error = check.error;
    // Not counted in inTransport_: the settling loop in poll() would otherwise wait for an answer
    // that never comes.
    arrived_.push_back(std::move(refused));
  }
  return HttpRequest(std::move(state));
}

void HttpClient::poll() {
  inTransport_ -= transport_->collect(arrived_, false);
  while (def_.settleInPoll && inTransport_ > 0) inTransport_ -= transport_->collect(arrived_, true);
  if (arrived_.empty()) return;
  std::vector<HttpOutcome> batch;
  batch.swap(arrived_);  // a log sink that starts another request adds to arrived_, not to this loop
  for (HttpOutcome& o : batch) {
    auto it = pending_.find(o.id);
    if (it == pending_.end()) continue;
    // Taken off the map before deliver(): a log sink that calls get() may rehash pending_ and
    // invalidate the iterator.
    std::shared_ptr<HttpRequestState> state = std::move(it->second);
    pending_.erase(it);
    deliver(*state, o, true);
  }
}

void HttpClient::deliver(HttpRequestState& state, HttpOutcome& outcome, bool announce) {
  state.status = outcome.status;
  // A 204 passes, a 302 becomes a failure, and a transport error keeps its own text.
  if (outcome.error.empty() && (outcome.status < 200 || outcome.status > 299)) {
    outcome.error = "HTTP " + std::to_string(outcome.status);
    if (outcome.status >= 300 && outcome.status < 400) outcome.error += " (redirects are not followed)";
  }
  state.ok = outcome.error.empty();
  state.error = std::move(outcome.error);
  if (state.ok) state.body = std::move(outcome.body);
  // Comes after the other fields are set, so whoever sees the op done reads a full result.
  state.op.finish(!state.ok);
  if (!announce) return;
  if (!state.ok) log::warning("HTTP GET " + state.url + " failed: " + state.error);
  trace::emit("http", {{"url", state.url}, {"status", state.status}, {"ok", state.ok}});
}

}  // namespace platform
