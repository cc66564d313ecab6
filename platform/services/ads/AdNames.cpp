/*
 * Turns ad formats, events and simulated outcomes into their short texts and reads an outcome back
 * from its text; formats and events go through switches, outcomes through one table searched in
 * both directions.
 */
#include <string_view>

#include "platform/services/ads/AdEvent.h"
#include "platform/services/ads/AdFormat.h"
#include "platform/services/ads/AdOutcome.h"

namespace platform {

const char* adFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
  }
  return "?";
}

const char* adEventName(AdEventType type) {
  switch (type) {
    case AdEventType::Loaded:
      return "loaded";
    case AdEventType::FailedToLoad:
      return "failed";
    case AdEventType::Opening:
      return "opening";
    case AdEventType::FailedToShow:
      return "show_failed";
    case AdEventType::Earned:
      return "earned";
    case AdEventType::Closed:
      return "closed";
    case AdEventType::LeftApplication:
      return "left_application";
  }
  return "?";
}

namespace {
// An outcome without a row here would print as "?" and could not be parsed, so a new enumerator
// needs its row too.
constexpr struct {
  AdOutcome outcome;
  const char* name;
} kOutcomes[] = {{AdOutcome::Interactive, "interactive"},
                 {AdOutcome::Complete, "complete"},
                 {AdOutcome::CloseEarly, "closeEarly"},
                 {AdOutcome::Fail, "fail"},
                 {AdOutcome::Hang, "hang"}};
}  // namespace

const char* adOutcomeName(AdOutcome outcome) {
  for (const auto& o : kOutcomes) {
    if (o.outcome == outcome) return o.name;
  }
  return "?";
}

// The match is exact and case-sensitive: "closeEarly" is found, while "closeearly" or an empty
// text gives nullopt.
std::optional<AdOutcome> parseAdOutcome(std::string_view text) {
  for (const auto& o : kOutcomes) {
    if (text == o.name) return o.outcome;
  }
  return std::nullopt;
}

}  // namespace platform
