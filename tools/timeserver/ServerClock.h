#pragma once
// The time the server reports: the real UTC clock or a fake one, shifted by an offset.
#include <chrono>
#include <optional>
#include <string>

namespace timeserver {

struct TimeServerDef;

class ServerClock {
 public:
  explicit ServerClock(const TimeServerDef& def);
  std::chrono::sys_seconds now() const;
  std::string nowText() const { return formatTime(now()); }

  static std::string formatTime(std::chrono::sys_seconds t);  // "YYYY-MM-DD HH:MM:SS"
  static std::optional<std::chrono::sys_seconds> parseTime(const std::string& text);

 private:
  std::optional<std::chrono::sys_seconds> fakeNow_;
  bool frozen_ = false;
  std::chrono::duration<double> offset_{0.0};
  std::chrono::steady_clock::time_point started_;
};

}  // namespace timeserver
