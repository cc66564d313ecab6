#pragma once
// Run trace: JSON lines, one event each, with the frame number and game time. Off unless opened.
// Same seed + same input + same flags must give a byte-identical trace, so fields are ordered and
// nothing wall-clock or address-like may go in.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace platform::trace {

using Fields = nlohmann::ordered_json;

bool open(const std::string& path);  // false (and logs) when the file cannot be written
void close();
bool isOpen();
// Whether an emitted line goes anywhere (a file or an observer): code that emits every frame checks it
// first, so building the fields costs nothing in a run without a trace.
bool recording();

// The world sets the clock once per frame; every event carries it.
void setClock(long long frame, double gameTime);

// Appends {"frame":…, "t":…, "event":name, …fields}. A no-op while closed.
void emit(std::string_view event, const Fields& fields = Fields::object());

// Tests read events back without a file: every emitted line also goes to the observer, if set.
using Observer = void (*)(void* user, const Fields& line);
void setObserver(Observer observer, void* user);

}  // namespace platform::trace
