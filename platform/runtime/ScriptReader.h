#pragma once
// Reads an input script as the frames reach it, one bounded line at a time, so a long script costs no
// more memory than a short one and an endless stream (a device, a pipe with no newline) is turned away.
//   ScriptReader r;  if (!r.open(path, error)) ...;  while (auto e = r.next()) ...;  r.error()
#include <fstream>
#include <istream>
#include <optional>
#include <string>

#include "platform/runtime/InputScript.h"

namespace platform {

inline constexpr size_t kMaxScriptLineBytes = 4096;

class ScriptReader {
 public:
  // `path` is a regular file, or "-" for standard input; anything else is refused with a reason.
  bool open(const std::string& path, std::string& error);
  // Reads from a stream the caller keeps alive (tests).
  void attach(std::istream& in) { in_ = &in; }

  // The next event, or nullopt at the end or on an error ("line N: …" in error()).
  std::optional<ScriptEvent> next();
  const std::string& error() const { return error_; }
  // True when every event so far came in frame order.
  bool inFrameOrder() const { return inOrder_; }

 private:
  std::ifstream file_;
  std::istream* in_ = nullptr;
  int line_ = 0;
  long long lastFrame_ = 0;
  bool inOrder_ = true;
  std::string error_;
  std::string buffer_;
};

}  // namespace platform
