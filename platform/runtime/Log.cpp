/*
 * Sends each log line to stderr, if enabled, and then to the registered sinks. One LogState holds
 * the sinks and the stderr switch, and its mutex guards both. LogCapture is itself such a sink: it
 * registers in its constructor, stores lines, and unregisters in its destructor.
 */
#include "platform/runtime/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

const char* logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  // Reached only by a value outside the enum.
  return "info";
}

namespace {

struct LogState {
  std::mutex mutex;  // sinks may be added from tests while a worker thread logs
  std::vector<std::pair<int, LogSink>> sinks;
  int nextId = 1;
  bool stderrEnabled = true;
};

// Built on first use, so logging works even from the constructors of other static objects.
LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

namespace log {

void write(LogLevel level, std::string_view text) { write(level, text, 0); }

void write(LogLevel level, std::string_view text, LogItemCode item) {
  LogState& s = state();
  std::vector<std::pair<int, LogSink>> sinks;
  bool toStderr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    // Sinks are called from a copy after the lock is released. A sink may therefore log or change
    // the sink list itself; under the lock that would deadlock on the non-recursive mutex.
    sinks = s.sinks;
    toStderr = s.stderrEnabled;
  }
  if (toStderr) {
    // A string_view need not end in a null character, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
  }
  for (auto& [id, sink] : sinks) sink(level, text, item);
}

void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }

int addSink(LogSink sink) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

// An unknown id is ignored. Ids count up and are not handed out again, so an old one cannot hit a
// newer sink.
void removeSink(int id) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (auto it = s.sinks.begin(); it != s.sinks.end(); ++it) {
    if (it->first == id) {
      s.sinks.erase(it);
      return;
    }
  }
}

void setStderrEnabled(bool enabled) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.stderrEnabled = enabled;
}

}  // namespace log

LogCapture::LogCapture() {
  sinkId_ = log::addSink([this](LogLevel level, std::string_view text, LogItemCode item) {
    // The text is copied because the view may not outlive the call.
    lines_.push_back({level, std::string(text), item});
  });
}

LogCapture::~LogCapture() { log::removeSink(sinkId_); }

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::countItem(LogItemCode item) const {
  int n = 0;
  for (const Line& line : lines_) n += line.item == item ? 1 : 0;
  return n;
}

int LogCapture::count(std::string_view text) const {
  int n = 0;
  for (const Line& line : lines_) n += line.text == text ? 1 : 0;
  return n;
}

}  // namespace platform
