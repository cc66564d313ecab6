/*
 * Reports a base time plus an offset in whole seconds, and converts such times to and from text.
 */
#include "tools/timeserver/ServerClock.h"

#include <date/date.h>

#include <sstream>

#include "tools/timeserver/TimeServerDef.h"

namespace timeserver {

ServerClock::ServerClock(const TimeServerDef& def)
    : fakeNow_(def.fakeNow),
      frozen_(def.frozen),
      offset_(def.offsetSeconds),
      started_(std::chrono::steady_clock::now()) {}

std::chrono::sys_seconds ServerClock::now() const {
  using namespace std::chrono;
  // Work in milliseconds so a fractional offset is not lost before the final rounding down.
  sys_time<milliseconds> t;
  // This case comes first, so without a fake time the frozen flag has no effect.
  if (!fakeNow_) {
    t = floor<milliseconds>(system_clock::now());
  } else if (frozen_) {
    t = *fakeNow_;
  } else {
    // The steady clock measures the elapsed time, so changes to the system clock do not move the
    // fake one.
    t = *fakeNow_ + duration_cast<milliseconds>(steady_clock::now() - started_);
  }
  t += duration_cast<milliseconds>(offset_);
  // Rounds towards the past: 12:00:10 with an offset of -0.5 is 12:00:09.5 and gives 12:00:09.
  return floor<seconds>(t);
}

std::string ServerClock::formatTime(std::chrono::sys_seconds t) {
  return date::format("%Y-%m-%d %H:%M:%S", t);
}

std::optional<std::chrono::sys_seconds> ServerClock::parseTime(const std::string& text) {
  std::istringstream in(text);
  std::chrono::sys_seconds t;
  in >> date::parse("%Y-%m-%d %H:%M:%S", t);
  if (in.fail()) return std::nullopt;
  in >> std::ws;
  if (!in.eof()) return std::nullopt;  // trailing junk
  return t;
}

}  // namespace timeserver
