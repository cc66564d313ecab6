/*
 * Doubles the wait per failure: 2, 4, 8 up to 256, then 300; the cap is applied again after the
 * shake.
 */
#include "rewards/daily/RetryBackoff.h"

#include <algorithm>

#include "platform/runtime/Random.h"

float RetryBackoff::nextDelay(platform::Random& random) {
  float base = kFirstSeconds;
  for (int i = 0; i < failures_ && base < kMaxSeconds; ++i) base *= 2.0f;
  base = std::min(base, kMaxSeconds);
  ++failures_;
  const float shaken = base * random.range(1.0f - kJitter, 1.0f + kJitter);
  return std::min(shaken, kMaxSeconds);
}
