/*
 * Turns each event into one ordered JSON object, hands it to the observer and then writes it as a
 * line to the open file. A single function-local state holds the file, the observer and the clock,
 * so the functions here all work on the same process-wide data. emit converts typed fields to JSON
 * and passes them to emitObject, which stamps on the clock last given to setClock.
 */
#include "platform/runtime/Trace.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"

namespace platform::trace {
namespace {

struct TraceState {
  std::FILE* file = nullptr;
  long long frame = 0;
  double t = 0.0;
  Observer observer = nullptr;
  void* observerUser = nullptr;
};

TraceState& state() {
  static TraceState s;
  return s;
}

}  // namespace

bool open(const std::string& path) {
  // Closing first lets a second open replace the file without leaking its handle. If the new path
  // fails, no file is left open.
  close();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    log::error("Cannot write trace file " + path);
    return false;
  }
  state().file = f;
  return true;
}

void close() {
  TraceState& s = state();
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
}

bool isOpen() { return state().file != nullptr; }

bool recording() { return state().file != nullptr || state().observer != nullptr; }

void setClock(long long frame, double gameTime) {
  state().frame = frame;
  state().t = gameTime;
}

void emit(std::string_view event, std::initializer_list<Field> fields) {
  if (!recording()) return;
  Fields object = Fields::object();
  for (const Field& f : fields) {
    const std::string key(f.key);
    // emplace leaves an existing key alone, so the first of two fields with the same key is kept.
    switch (f.kind) {
      case Field::Kind::Bool:
        object.emplace(key, f.boolean);
        break;
      case Field::Kind::Int:
        object.emplace(key, f.integer);
        break;
      case Field::Kind::Unsigned:
        object.emplace(key, f.unsignedInteger);
        break;
      case Field::Kind::Float:
        object.emplace(key, f.number);
        break;
      case Field::Kind::Text:
        object.emplace(key, std::string(f.text));
        break;
    }
  }
  emitObject(event, object);
}

void emitObject(std::string_view event, const Fields& fields) {
  TraceState& s = state();
  if (!s.file && !s.observer) return;
  Fields line;
  line["frame"] = s.frame;
  line["t"] = s.t;
  line["event"] = std::string(event);
  if (fields.is_object()) {
    // Assigning by key means a field called frame, t or event overwrites the stamped value but
    // keeps its position.
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  }
  if (s.observer) s.observer(s.observerUser, line);
  if (s.file) {
    // The replace handler substitutes invalid UTF-8; the default handler would throw on it.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), s.file);
    std::fflush(s.file);
  }
}

void setObserver(Observer observer, void* user) {
  state().observer = observer;
  state().observerUser = user;
}

}  // namespace platform::trace
