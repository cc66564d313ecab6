#pragma once
// The calendar's countdown to the next reward: hours, minutes, seconds, ticked down once a second.
#include <chrono>
#include <string>

struct RewardCountdown {
  int hour = 0;
  int min = 0;
  int sec = 0;

  // What is left of the 24 hours after a span since the reward became ready (a negative span, a
  // reference time in the future, leaves more than 24 hours).
  static RewardCountdown fromTravelTime(std::chrono::seconds travelTime);
  // One second less; false once it had already reached 0:0:0.
  bool tick();
  bool finished() const { return hour <= 0 && min <= 0 && sec <= 0; }
  // "13:39:28", "23:5:9": plain decimals without leading zeros.
  std::string text() const;
};

// Whole days of a span, truncated towards zero.
long long wholeDays(std::chrono::seconds travelTime);
