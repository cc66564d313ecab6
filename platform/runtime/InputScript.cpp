/*
 * Turns JSON lines into timed input events and plays them into an Input. Events come out of a
 * ScriptReader; readAll gathers them into a sorted list, while openScriptPlayer chooses between
 * such a list and reading the file as it plays. ScriptPlayer treats both sources alike: the next
 * event is events[next_], and a reader refills that list with one event at a time. feed is given
 * the current frame number and plays whatever is due by then.
 */
#include "platform/runtime/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/ScriptReader.h"
#include "platform/runtime/Trace.h"

namespace platform {

namespace {

constexpr float kRefW = 1080.0f, kRefH = 1920.0f;

std::optional<TouchPhase> phaseFromName(const std::string& s) {
  if (s == "began") return TouchPhase::Began;
  if (s == "moved") return TouchPhase::Moved;
  if (s == "stationary") return TouchPhase::Stationary;
  if (s == "ended") return TouchPhase::Ended;
  if (s == "cancelled" || s == "canceled") return TouchPhase::Canceled;
  return std::nullopt;
}

std::optional<Key> keyFromName(const std::string& s) {
  if (s == "space") return Key::Space;
  if (s == "escape") return Key::Escape;
  if (s == "back") return Key::Back;
  if (s == "enter") return Key::Enter;
  return std::nullopt;
}

// Returns an empty string on success, else the reason. Fields are filled as they are checked, so
// after a failure the event may be half written, and fields that belong to other actions keep what
// the caller passed in.
std::string parseLine(const nlohmann::json& j, ScriptEvent& e) {
  if (!j.is_object()) return "expected a JSON object";
  // contains comes before j[...] because operator[] on a const json must not be given a missing
  // key. A frame written as 10.0 is refused too, since the parser stores it as floating point.
  if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 0)
    return "\"frame\" must be a whole number >= 0";
  e.frame = j["frame"].get<long long>();
  // Each action key present adds 1: a line with only "frame" gives 0, one with both "touch" and
  // "key" gives 2, and both are refused. After this check the if chain can stop at the first key
  // it finds.
  const int actions = static_cast<int>(j.contains("touch")) + static_cast<int>(j.contains("key")) +
                      static_cast<int>(j.contains("press")) + static_cast<int>(j.contains("quit"));
  if (actions != 1) return "needs exactly one of \"touch\", \"key\", \"press\", \"quit\"";
  if (j.contains("touch")) {
    e.kind = ScriptEvent::Kind::Touch;
    if (!j["touch"].is_string()) return "\"touch\" must be a phase name";
    auto phase = phaseFromName(j["touch"].get<std::string>());
    if (!phase) return "unknown touch phase \"" + j["touch"].get<std::string>() + "\"";
    e.phase = *phase;
    if (!j.contains("x") || !j["x"].is_number() || !j.contains("y") || !j["y"].is_number())
      return "a touch needs numeric \"x\" and \"y\"";
    e.reference = {j["x"].get<float>(), j["y"].get<float>()};
    // Without "id" the event keeps the fingerId it came with, 0 in a fresh ScriptEvent.
    if (j.contains("id")) {
      if (!j["id"].is_number_integer()) return "\"id\" must be a whole number";
      e.fingerId = j["id"].get<int>();
    }
  } else if (j.contains("key")) {
    e.kind = ScriptEvent::Kind::Key;
    if (!j["key"].is_string()) return "\"key\" must be a key name";
    auto key = keyFromName(j["key"].get<std::string>());
    if (!key) return "unknown key \"" + j["key"].get<std::string>() + "\"";
    e.key = *key;
  } else if (j.contains("press")) {
    e.kind = ScriptEvent::Kind::Press;
    if (!j["press"].is_string() || j["press"].get<std::string>().empty())
      return "\"press\" must be an object name";
    e.name = j["press"].get<std::string>();
  } else {
    e.kind = ScriptEvent::Kind::Quit;
    if (!j["quit"].is_boolean() || !j["quit"].get<bool>()) return "\"quit\" must be true";
  }
  return {};
}

}  // namespace

bool parseInputScriptLine(const std::string& line, ScriptEvent& event, std::string& error) {
  // The \r makes an empty line of a CRLF file count as blank.
  if (line.find_first_not_of(" \t\r") == std::string::npos) return false;
  // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value.
  // error is assigned on both outcomes, which clears text left from an earlier line.
  nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  error = j.is_discarded() ? "not valid JSON" : parseLine(j, event);
  return true;
}

namespace {

ParsedScript readAll(ScriptReader& reader) {
  ParsedScript out;
  while (std::optional<ScriptEvent> e = reader.next()) out.events.push_back(std::move(*e));
  // next() also stops at a bad line, so the error is known only after the loop. One bad line drops
  // all events: a caller gets the whole script or none of it.
  out.error = reader.error();
  if (!out.ok()) out.events.clear();
  // Frames 5, 3, 3 become 3, 3, 5 with the two 3s in file order. An unstable sort could put a
  // touch's end before its start within one frame.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return out;
}

}  // namespace

ParsedScript parseInputScript(const std::string& text) {
  std::istringstream in(text);
  ScriptReader reader;
  reader.attach(in);
  return readAll(reader);
}

std::optional<ParsedScript> loadInputScript(const std::string& path, std::string& error) {
  ScriptReader reader;
  if (!reader.open(path, error)) return std::nullopt;
  ParsedScript s = readAll(reader);
  if (!s.ok()) {
    error = "script " + path + " " + s.error;
    return std::nullopt;
  }
  return s;
}

std::optional<ScriptPlayer> openScriptPlayer(const std::string& path, std::string& error) {
  // Standard input can be read only once, so "-" skips the check pass and goes straight to the
  // reader below.
  if (path != "-") {
    // A first pass checks every line and the order without keeping them: errors stop the run before it
    // starts, and a script in frame order then plays straight from the file.
    ScriptReader check;
    if (!check.open(path, error)) return std::nullopt;
    while (check.next()) {
    }
    // next() returns nothing both at the end and at a bad line; error() tells the two apart.
    if (!check.error().empty()) {
      error = "script " + path + " " + check.error();
      return std::nullopt;
    }
    if (!check.inFrameOrder()) {
      // Reads the file again, this time keeping the events. Streaming would hold back an event for
      // frame 3 that stands after one for frame 7 until frame 7 had come.
      std::optional<ParsedScript> sorted = loadInputScript(path, error);
      if (!sorted) return std::nullopt;
      return ScriptPlayer(std::move(*sorted));
    }
  }
  // A new reader starts from the first line again, since the check above has read its own to the
  // end. The player takes ownership of it.
  auto reader = std::make_unique<ScriptReader>();
  if (!reader->open(path, error)) return std::nullopt;
  return ScriptPlayer(std::move(reader));
}

// Scales each axis on its own and flips y. On a 540x960 screen, (270, 480) gives x = 270 / 1080 *
// 540 = 135 and y = (1 - 0.25) * 960 = 720.
glm::vec2 referenceToScreen(glm::vec2 r, glm::vec2 screen) {
  return {r.x / kRefW * screen.x, (1.0f - r.y / kRefH) * screen.y};
}

// The inverse of referenceToScreen: (135, 720) on 540x960 gives (270, 480) again. Both screen
// sides must be nonzero, as they are divisors here.
glm::vec2 screenToReference(glm::vec2 s, glm::vec2 screen) {
  return {s.x / screen.x * kRefW, (1.0f - s.y / screen.y) * kRefH};
}

ScriptPlayer::ScriptPlayer(ParsedScript script) : script_(std::move(script)) {}
// Defaulted here and not in the header, because destroying the unique_ptr needs the full
// ScriptReader type, which the header only declares.
ScriptPlayer::ScriptPlayer(ScriptPlayer&&) noexcept = default;
ScriptPlayer& ScriptPlayer::operator=(ScriptPlayer&&) noexcept = default;
ScriptPlayer::~ScriptPlayer() = default;

ScriptPlayer::ScriptPlayer(std::unique_ptr<ScriptReader> reader) : reader_(std::move(reader)) { pullNext(); }

// With a reader, script_.events is a one-event buffer. At the end or at a bad line it is emptied,
// which makes finished() true and ends the loop in feed. Without a reader the full list must stay
// untouched.
void ScriptPlayer::pullNext() {
  if (!reader_) return;
  if (std::optional<ScriptEvent> e = reader_->next()) {
    script_.events.assign(1, std::move(*e));
  } else {
    script_.events.clear();
    error_ = reader_->error();
  }
  next_ = 0;
}

bool ScriptPlayer::feed(long long frame, Input& input) {
  // Uses <= so that events of skipped frames play late instead of being lost: with events at 3 and
  // 7, feed(5) plays the first and feed(7) the second.
  while (!quit_ && next_ < script_.events.size() && script_.events[next_].frame <= frame) {
    // A copy, because pullNext overwrites the buffer this event sits in.
    const ScriptEvent e = script_.events[next_++];
    if (reader_)
      pullNext();  // read ahead one line; a line behind its frame (stdin out of order) plays at once
    switch (e.kind) {
      case ScriptEvent::Kind::Touch:
        trace::emit("input", {{"touch", touchPhaseName(e.phase)},
                              {"x", e.reference.x},
                              {"y", e.reference.y},
                              {"id", e.fingerId}});
        input.pushTouch(e.fingerId, e.phase, referenceToScreen(e.reference, input.screenSize()));
        break;
      case ScriptEvent::Kind::Key:
        trace::emit("input", {{"key", keyName(e.key)}});
        input.pushKey(e.key, true);
        input.pushKey(e.key, false);  // released on the next frame
        break;
      case ScriptEvent::Kind::Press: {
        std::optional<glm::vec2> at = input.resolvePress(e.name);
        // A missing target is only logged; the script goes on with its next event.
        if (!at) {
          log::warning("Script press: no active UI element named " + e.name);
          break;
        }
        trace::emit("press", {{"name", e.name}});
        input.pushTouch(0, TouchPhase::Began, *at);
        input.pushTouch(0, TouchPhase::Ended, *at);  // lifted on the next frame
        break;
      }
      case ScriptEvent::Kind::Quit:
        // Ends the loop as well, so later events of the same frame are not played.
        quit_ = true;
        break;
    }
  }
  return !quit_ && error_.empty();
}

}  // namespace platform
