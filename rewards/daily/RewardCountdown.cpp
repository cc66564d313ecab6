#include "rewards/daily/RewardCountdown.h"

namespace {
constexpr long long kDay = 24 * 3600;
}

long long wholeDays(std::chrono::seconds travelTime) { return travelTime.count() / kDay; }

RewardCountdown RewardCountdown::fromTravelTime(std::chrono::seconds travelTime) {
  // The parts keep the span's sign (C++ division truncates towards zero), as a time span's fields do.
  const long long rest = travelTime.count() % kDay;
  RewardCountdown c;
  c.hour = 23 - static_cast<int>(rest / 3600);
  c.min = 59 - static_cast<int>(rest / 60 % 60);
  c.sec = 59 - static_cast<int>(rest % 60);
  return c;
}

bool RewardCountdown::tick() {
  if (sec > 0) {
    sec -= 1;
  } else if (min > 0) {
    min -= 1;
    sec = 59;
  } else if (hour > 0) {
    hour -= 1;
    min = sec = 59;
  } else {
    return false;
  }
  return true;
}

std::string RewardCountdown::text() const {
  return std::to_string(hour) + ":" + std::to_string(min) + ":" + std::to_string(sec);
}
