/*
 * Records progression events as JSON lines in a local file and passes the same text to a
 * background upload. initialize must come first; it opens whichever of the two outputs is
 * configured, and each works without the other. sendProgression writes on the caller's thread and
 * only queues the upload, whose losses endFrame later turns into log lines.
 */
#include "platform/services/analytics/AnalyticsService.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/services/analytics/AnalyticsUpload.h"
#include "platform/services/http/UrlPolicy.h"

namespace platform {

const char* progressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  // Reached only by a value outside the enumerators.
  return "start";
}

namespace {

// gmtime_r fills a local struct, so no static buffer is shared between threads, and its UTC result
// is what makes the literal Z correct.
std::string utcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

}  // namespace

AnalyticsService::AnalyticsService(const AnalyticsDef& def) : def_(def) {}

// Defined here because the header only forward-declares AnalyticsUpload, and unique_ptr needs the
// complete type to delete it.
AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::initialize() {
  if (initialized_) return;
  // Set before the outputs are opened, so a failed open is not retried and events are still
  // counted and uploaded.
  initialized_ = true;
  if (!def_.dataDir.empty()) {
    path_ = def_.dataDir + "/" + def_.fileName;
    // Append mode keeps the lines of earlier runs.
    file_.open(path_, std::ios::app | std::ios::binary);
    if (!file_) {
      fileFailed_ = true;
      log::error("Analytics: cannot write " + path_ + "; events are not recorded");
    }
  }
  if (!def_.collectorUrl.empty()) {
    const UrlCheck check = checkUrl(def_.collectorUrl);
    if (check.allowed) {
      upload_ = std::make_unique<AnalyticsUpload>(def_);
    } else {
      log::error("Analytics: collector URL refused (" + check.error + "); events stay in the file");
    }
  }
}

void AnalyticsService::sendProgression(ProgressionStatus status, std::string_view name) {
  const char* statusName = progressionStatusName(status);
  if (!initialized_) {
    if (!warnedUninitialized_) log::warning("Analytics: event before the service started; dropped");
    warnedUninitialized_ = true;
    return;
  }
  // Counts events taken after initialize, even when neither output is available.
  ++sent_;
  trace::emit("analytics", {{"status", statusName}, {"name", std::string(name)}});
  nlohmann::ordered_json line = {
      {"type", "progression"}, {"status", statusName}, {"name", std::string(name)}, {"time", utcNow()}};
  const std::string text = line.dump();
  if (file_.is_open() && !fileFailed_) {
    file_ << text << '\n';
    file_.flush();
    if (!file_) {
      // Ends file writing for good, so a full disk gives one log line and not one per event;
      // uploads go on.
      fileFailed_ = true;
      log::error("Analytics: writing " + path_ + " failed; later events are not recorded");
    }
  }
  if (upload_) upload_->enqueue(text);
}

void AnalyticsService::endFrame(World&) {
  if (!upload_) return;
  // Taking a count also resets it, so each loss is logged once.
  if (const std::size_t dropped = upload_->takeDropped())
    log::warning("Analytics: upload queue full; dropped " + std::to_string(dropped) + " event(s)");
  if (const std::size_t failed = upload_->takeFailed())
    log::warning("Analytics: " + std::to_string(failed) + " upload(s) not accepted by the collector");
}

}  // namespace platform
