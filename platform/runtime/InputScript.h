#pragma once
// Scripted input: JSON lines, each with a "frame" and one action. Coordinates are pixels of a
// 1080x1920 reference screen with a top-left origin; they are converted to the real screen on feed.
//   {"frame":10,"touch":"began","x":540,"y":960,"id":0}
//   {"frame":12,"key":"space"}
//   {"frame":30,"press":"NextLevelButton"}
//   {"frame":99,"quit":true}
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

ParsedScript parseInputScript(const std::string& text);
std::optional<ParsedScript> loadInputScript(const std::string& path, std::string& error);

// Reference (top-left, 1080x1920) to screen pixels (bottom-left origin) and back.
glm::vec2 referenceToScreen(glm::vec2 reference, glm::vec2 screenSize);
glm::vec2 screenToReference(glm::vec2 screen, glm::vec2 screenSize);

// Feeds a parsed script into an Input frame by frame.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(ParsedScript script) : script_(std::move(script)) {}
  // Pushes the events of `frame` (the frame about to run); returns false once a quit was played.
  bool feed(long long frame, Input& input);
  bool finished() const { return next_ >= script_.events.size(); }

 private:
  ParsedScript script_;
  size_t next_ = 0;
  bool quit_ = false;
};

}  // namespace platform
