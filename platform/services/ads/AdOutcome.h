#pragma once
// How a simulated ad ends once shown.
#include <optional>
#include <string_view>

namespace platform {

enum class AdOutcome {
  Interactive,  // plays its time, then waits for the close button (windowed default)
  Complete,     // plays its time, earns (rewarded) and closes by itself (headless default)
  CloseEarly,   // closes by itself before its time is up: no reward
  Fail,         // the show fails: FailedToShow, nothing opens
  Hang,         // opens and never closes, not even by its close button: the watchdog's case
};

const char* adOutcomeName(AdOutcome outcome);  // "interactive", "complete", "closeEarly", "fail", "hang"
std::optional<AdOutcome> parseAdOutcome(std::string_view text);

}  // namespace platform
