#pragma once
// Settings of the server-time test server: where it listens, which clock it reports, how it misbehaves.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace timeserver {

enum class Mode {
  Ok,       // answers the time
  Garbage,  // answers 200 with a body that is not a time
  Slow,     // waits delaySeconds, then answers the time
  Close,    // reads the request and hangs up without a word
};

const char* modeName(Mode mode);
std::optional<Mode> modeFromName(const std::string& name);

struct TimeServerDef {
  std::string host = "127.0.0.1";  // numeric address (or "localhost"); loopback unless asked otherwise
  int port = 0;                    // 0 = the system picks a free port
  Mode mode = Mode::Ok;
  double delaySeconds = 5.0;  // Slow mode
  // Fake clock: starts at fakeNow and advances with real time, or stays put when frozen.
  std::optional<std::chrono::sys_seconds> fakeNow;
  bool frozen = false;
  double offsetSeconds = 0.0;  // added to whatever the clock says; may be negative
  std::size_t maxRequestBytes = 8192;
  double requestTimeoutSeconds = 5.0;  // a client that sends nothing is dropped after this
};

}  // namespace timeserver
