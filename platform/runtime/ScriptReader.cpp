/*
 * Pulls script events from a file or stream on demand, skipping blank lines. The first error is
 * kept and ends the reading for good.
 */
#include "platform/runtime/ScriptReader.h"

#include <filesystem>
#include <iostream>

namespace platform {

bool ScriptReader::open(const std::string& path, std::string& error) {
  if (path == "-") {
    in_ = &std::cin;
    return true;
  }
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    error = "cannot read script " + path;
    return false;
  }
  // Checked before opening, since opening a named pipe could block.
  if (!std::filesystem::is_regular_file(status)) {
    error = "script " + path + " is not a regular file";
    return false;
  }
  file_.open(path, std::ios::binary);
  if (!file_) {
    error = "cannot read script " + path;
    return false;
  }
  in_ = &file_;
  return true;
}

std::optional<ScriptEvent> ScriptReader::next() {
  if (!in_ || !error_.empty()) return std::nullopt;
  for (;;) {
    // One character at a time up to the cap: a line longer than that is never held whole.
    buffer_.clear();
    // Tells an empty line from the end of input; a last line with no newline is still parsed.
    bool sawAny = false;
    for (int c; (c = in_->get()) != std::char_traits<char>::eof();) {
      sawAny = true;
      if (c == '\n') break;
      // The newline is tested first, so a line of exactly 4096 bytes passes and one more byte
      // fails.
      if (buffer_.size() == kMaxScriptLineBytes) {
        error_ = "line " + std::to_string(line_ + 1) + ": too long";
        return std::nullopt;
      }
      buffer_.push_back(static_cast<char>(c));
    }
    if (!sawAny) return std::nullopt;
    ++line_;
    ScriptEvent e;
    std::string err;
    if (!parseInputScriptLine(buffer_, e, err)) continue;  // a blank line
    if (!err.empty()) {
      error_ = "line " + std::to_string(line_) + ": " + err;
      return std::nullopt;
    }
    // A step back in frames is only recorded; the event is still returned.
    if (e.frame < lastFrame_) inOrder_ = false;
    lastFrame_ = e.frame;
    return e;
  }
}

}  // namespace platform
