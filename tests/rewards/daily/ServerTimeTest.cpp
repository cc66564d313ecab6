// The server's clock text, the countdown arithmetic and the retry waits.
#include <gtest/gtest.h>

#include "platform/runtime/Random.h"
#include "rewards/daily/RetryBackoff.h"
#include "rewards/daily/RewardCountdown.h"
#include "rewards/daily/ServerTime.h"

namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// These tests cover the time logic without a server or a scene: reading the server's text, turning
// the span since the last reference into a countdown, and spacing out retries. The text must be a
// real calendar date in one fixed-width form, with only outer white space forgiven. The countdown
// works on separate hour, minute and second parts, printed without padding. Retry waits grow until
// a reset brings back the first one.
TEST(ServerTime, AcceptsOneFormOnly) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"2026-12-23 10:17:31", true},    {"  2026-12-23 10:17:31\r\n", true},  // white space around it is fine
      {"2024-02-29 23:59:59", true},    {"2026-02-29 00:00:00", false},       // no leap day that year
      {"2026-04-31 00:00:00", false},   {"2026-12-23 24:00:00", false},      {"2026-12-23 10:60:00", false},
      {"2026-12-23 10:17:31.5", false}, {"2026-12-23T10:17:31", false},      {"2026-1-23 10:17:31", false},
      {"+026-12-23 10:17:31", false},   {"12/23/2026 10:17:31", false},      {"23.12.2026 10:17:31", false},
      {"2026-12-23 10:17", false},      {"2026-12-23 10:17:31 x", false},    {"", false},
      {"<html>busy</html>", false},
  };
  for (const Case& c : cases) EXPECT_EQ(parseServerTime(c.text).has_value(), c.ok) << '"' << c.text << '"';
  const auto t = parseServerTime("1970-01-02 00:00:01");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->time_since_epoch(), seconds(86401));
}

TEST(RewardCountdown, StartsFromTheSpanAndTicksWithoutLeadingZeros) {
  struct Case {
    seconds travel;
    long long days;
    const char* start;
  };
  // Whole days are dropped and the rest is taken from 23:59:59 part by part, without carrying. For
  // -(30 h + 1 s) the rest is -6 h and -1 s, so the parts become 23 + 6, 59 and 59 + 1:
  // "29:59:60".
  const Case cases[] = {
      {hours(10) + minutes(20) + seconds(30), 0, "13:39:29"},
      {seconds(0), 0, "23:59:59"},
      {hours(23) + minutes(59) + seconds(59), 0, "0:0:0"},
      {hours(24), 1, "23:59:59"},
      {-hours(5), 0, "28:59:59"},  // a reference time in the future waits longer than a day
      {-(hours(30) + seconds(1)), -1, "29:59:60"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wholeDays(c.travel), c.days) << c.start;
    EXPECT_EQ(RewardCountdown::fromTravelTime(c.travel).text(), c.start);
  }

  RewardCountdown c = RewardCountdown::fromTravelTime(hours(10) + minutes(20) + seconds(30));
  ASSERT_TRUE(c.tick());
  EXPECT_EQ(c.text(), "13:39:28");
  // One second off a full hour has to borrow through both the minutes and the hours.
  RewardCountdown carry{1, 0, 0};
  ASSERT_TRUE(carry.tick());
  EXPECT_EQ(carry.text(), "0:59:59");
  // The tick that reaches zero still returns true; the next returns false and leaves the parts at
  // zero, not below.
  RewardCountdown done{0, 0, 1};
  EXPECT_TRUE(done.tick());
  EXPECT_FALSE(done.tick());
  EXPECT_EQ(done.text(), "0:0:0");
}

TEST(RetryBackoff, DoublesToFiveMinutesWithJitter) {
  platform::Random random(7);
  RetryBackoff backoff;
  float base = RetryBackoff::kFirstSeconds;
  for (int i = 0; i < 12; ++i) {
    const float d = backoff.nextDelay(random);
    EXPECT_GE(d, base * (1.0f - RetryBackoff::kJitter) - 1e-3f) << i;
    // The ceiling applies after the jitter, so a wait never exceeds kMaxSeconds even when its base
    // is already there.
    EXPECT_LE(d, std::min(base * (1.0f + RetryBackoff::kJitter), RetryBackoff::kMaxSeconds) + 1e-3f) << i;
    base = std::min(base * 2.0f, RetryBackoff::kMaxSeconds);
  }
  EXPECT_EQ(backoff.failures(), 12);
  backoff.reset();
  EXPECT_LE(backoff.nextDelay(random), RetryBackoff::kFirstSeconds * (1.0f + RetryBackoff::kJitter));
}

}  // namespace
