#pragma once
// Engine log: info / warning / error lines, fanned out to every registered sink (stderr, trace, tests).
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

const char* logLevelName(LogLevel level);  // "info", "warning", "error"

// A named log item: a nonzero code from the game's item enum, so tests check what happened, not the
// wording. 0 is a line without a name.
using LogItemCode = int;

using LogSink = std::function<void(LogLevel, std::string_view text, LogItemCode item)>;

namespace log {

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);
void write(LogLevel level, std::string_view text, LogItemCode item);

// Sinks are called in the order they were added; the id removes one again.
int addSink(LogSink sink);
void removeSink(int id);

// The stderr sink is on by default; headless tests usually switch it off.
void setStderrEnabled(bool enabled);

}  // namespace log

// Records every line while alive; tests use it to check what was logged.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
    LogItemCode item = 0;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view text) const;  // any line equal to text
  int count(std::string_view text) const;
  // Lines of a named item (an enum of log items).
  template <class Item, std::enable_if_t<std::is_enum_v<Item>, int> = 0>
  int count(Item item) const {
    return countItem(static_cast<LogItemCode>(item));
  }
  template <class Item, std::enable_if_t<std::is_enum_v<Item>, int> = 0>
  bool has(Item item) const {
    return countItem(static_cast<LogItemCode>(item)) > 0;
  }
  void clear() { lines_.clear(); }

 private:
  int countItem(LogItemCode item) const;
  std::vector<Line> lines_;
  int sinkId_ = -1;
};

}  // namespace platform
