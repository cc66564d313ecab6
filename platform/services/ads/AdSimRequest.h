#pragma once
// Overrides for the simulator's next load of one format (tests script single requests with it).
#include <optional>
#include <string>

#include "platform/services/ads/AdOutcome.h"

namespace platform {

struct AdSimRequest {
  std::optional<bool> fill;           // instead of the fill-rate draw
  std::optional<float> delaySeconds;  // instead of the fill delay
  std::optional<std::string> failMessage;
  std::optional<AdOutcome> outcome;  // how this ad ends when shown
};

}  // namespace platform
