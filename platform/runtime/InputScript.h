#pragma once
// Scripted input: JSON lines, each with a "frame" and one action. Coordinates are pixels of a
// 1080x1920 reference screen with a top-left origin; they are converted to the real screen on feed.
//   {"frame":10,"touch":"began","x":540,"y":960,"id":0}
//   {"frame":12,"key":"space"}
//   {"frame":30,"press":"NextLevelButton"}
//   {"frame":99,"quit":true}
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Input.h"

namespace platform {

struct ScriptEvent {
  enum class Kind { Touch, Key, Press, Quit };
  long long frame = 0;
  Kind kind = Kind::Touch;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 reference{0.0f};  // top-left origin, 1080x1920
  int fingerId = 0;
  Key key = Key::Space;
  std::string name;  // press target
};

struct ParsedScript {
  std::vector<ScriptEvent> events;  // sorted by frame, file order kept within a frame
  std::string error;                // "line N: …" when the script is malformed
  bool ok() const { return error.empty(); }
};

// One line: false for a blank line; otherwise true, with `error` empty or saying what is wrong.
bool parseInputScriptLine(const std::string& line, ScriptEvent& event, std::string& error);
ParsedScript parseInputScript(const std::string& text);
// The whole script of a regular file (or "-", standard input), sorted by frame.
std::optional<ParsedScript> loadInputScript(const std::string& path, std::string& error);

// Reference (top-left, 1080x1920) to screen pixels (bottom-left origin) and back.
glm::vec2 referenceToScreen(glm::vec2 reference, glm::vec2 screenSize);
glm::vec2 screenToReference(glm::vec2 screen, glm::vec2 screenSize);

class ScriptReader;

// Feeds a script into an Input frame by frame: from a parsed list, or straight from a reader so memory
// stays flat however long the script is.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(ParsedScript script);
  explicit ScriptPlayer(std::unique_ptr<ScriptReader> reader);
  ScriptPlayer(ScriptPlayer&&) noexcept;
  ScriptPlayer& operator=(ScriptPlayer&&) noexcept;
  ~ScriptPlayer();
  // Pushes the events of `frame` (the frame about to run); returns false once a quit was played or the
  // stream turned out malformed (error() then says where).
  bool feed(long long frame, Input& input);
  bool finished() const { return next_ >= script_.events.size(); }
  const std::string& error() const { return error_; }

 private:
  void pullNext();
  ParsedScript script_;
  std::unique_ptr<ScriptReader> reader_;
  size_t next_ = 0;
  bool quit_ = false;
  std::string error_;
};

// The player for `--script PATH`: every line of a file is checked first (the error says "line N: …");
// a file in frame order then streams, one out of order is sorted in memory; "-" streams standard input,
// whose lines are checked as they come.
std::optional<ScriptPlayer> openScriptPlayer(const std::string& path, std::string& error);

}  // namespace platform
