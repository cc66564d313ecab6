#pragma once
// Run trace: JSON lines, one event each, with the frame number and game time. Off unless opened.
// Same seed + same input + same flags must give a byte-identical trace, so fields are ordered and
// nothing wall-clock or address-like may go in.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>  // the full header costs every emitting file a second of compile time

namespace platform::trace {

using Fields = nlohmann::ordered_json;

// One key and scalar value of an event, kept as the JSON type it is written as.
struct Field {
  enum class Kind { Bool, Int, Unsigned, Float, Text };

  template <class T>
  Field(std::string_view name, const T& value) : key(name) {
    if constexpr (std::is_same_v<T, bool>) {
      kind = Kind::Bool;
      boolean = value;
    } else if constexpr (std::is_enum_v<T>) {
      kind = Kind::Int;
      integer = static_cast<long long>(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
      kind = Kind::Int;
      integer = value;
    } else if constexpr (std::is_integral_v<T>) {
      kind = Kind::Unsigned;
      unsignedInteger = value;
    } else if constexpr (std::is_floating_point_v<T>) {
      kind = Kind::Float;
      number = value;
    } else {
      static_assert(std::is_convertible_v<const T&, std::string_view>,
                    "a trace field is a number, bool or text");
      kind = Kind::Text;
      text = value;
    }
  }

  std::string_view key;
  Kind kind = Kind::Int;
  bool boolean = false;
  long long integer = 0;
  unsigned long long unsignedInteger = 0;
  double number = 0.0;
  std::string_view text;  // the caller's string outlives the emit call it is passed to
};

bool open(const std::string& path);  // false (and logs) when the file cannot be written
void close();
bool isOpen();
// Whether an emitted line goes anywhere (a file or an observer): code that emits every frame checks it
// first, so building the fields costs nothing in a run without a trace.
bool recording();

// The world sets the clock once per frame; every event carries it.
void setClock(long long frame, double gameTime);

// Appends {"frame":…, "t":…, "event":name, …fields}. A no-op while closed.
void emit(std::string_view event, std::initializer_list<Field> fields = {});
// The same for fields built as a JSON object (include <nlohmann/json.hpp> to build one).
void emitObject(std::string_view event, const Fields& fields);

// Tests read events back without a file: every emitted line also goes to the observer, if set.
using Observer = void (*)(void* user, const Fields& line);
void setObserver(Observer observer, void* user);

}  // namespace platform::trace
