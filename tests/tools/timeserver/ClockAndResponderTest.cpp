/*
 * These tests check the clock and the request answering without opening a socket. The ServerClock
 * tests cover parsing, printing, offsets and the switch between a frozen, a running and a real
 * clock. The responder test feeds raw request text to answerRequest() with a frozen clock, so the
 * expected body is a constant, and then takes the answer apart to check its status, headers and
 * body.
 */
#include <date/date.h>
#include <gtest/gtest.h>

#include "tools/timeserver/ServerClock.h"
#include "tools/timeserver/TimeResponder.h"

namespace timeserver {
namespace {

using std::chrono::sys_seconds;

// The text must be in the exact form, because parseTime() returns an optional and dereferencing an
// empty one is undefined.
sys_seconds at(const char* text) { return *ServerClock::parseTime(text); }

TEST(ServerClock, ParsesOnlyTheExactForm) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"2026-12-23 10:17:31", true},   {"2024-02-29 00:00:00", true},
      {"2026-02-29 00:00:00", false},  // no leap day that year
      {"2026-12-23 25:00:00", false},  {"2026-12-23", false},
      {"2026-12-23 10:17:31x", false}, {"", false},
      {"23/12/2026 10:17:31", false},
  };
  for (const Case& c : cases) {
    auto t = ServerClock::parseTime(c.text);
    EXPECT_EQ(t.has_value(), c.ok) << c.text;
    if (t) {
      // Printing a parsed time must give back the same text, so both directions share one format.
      EXPECT_EQ(ServerClock::formatTime(*t), c.text);
    }
  }
}

TEST(ServerClock, FrozenFakeClockWithOffsets) {
  struct Case {
    double offset;
    const char* expected;
  };
  const Case cases[] = {
      {0.0, "2026-02-28 23:59:58"},
      {1.5, "2026-02-28 23:59:59"},  // fractions round down
      {-0.5, "2026-02-28 23:59:57"},
      {2.0, "2026-03-01 00:00:00"},          // month end
      {30 * 3600.0, "2026-03-02 05:59:58"},  // the "come back 30 hours later" case
      {-(10 * 3600.0 + 20 * 60 + 30), "2026-02-28 13:39:28"},
  };
  for (const Case& c : cases) {
    TimeServerDef def;
    def.fakeNow = at("2026-02-28 23:59:58");
    def.frozen = true;
    // The sum is floored, not cut toward zero or rounded: 58 s plus 1.5 is 59.5 and prints 59,
    // while 58 s minus 0.5 is 57.5 and prints 57.
    def.offsetSeconds = c.offset;
    EXPECT_EQ(ServerClock(def).nowText(), c.expected) << c.offset;
  }
}

TEST(ServerClock, FakeClockAdvancesAndRealClockIsUtc) {
  TimeServerDef def;
  def.fakeNow = at("2030-01-01 00:00:00");
  // Without frozen the clock runs on from fakeNow, so the result is checked against a one-minute
  // window that leaves room for a slow machine.
  const sys_seconds fake = ServerClock(def).now();
  EXPECT_GE(fake, at("2030-01-01 00:00:00"));
  EXPECT_LT(fake, at("2030-01-01 00:01:00"));

  const auto real = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const auto reported = ServerClock(TimeServerDef{}).now();
  // The two clocks are read one after the other, so a second may tick over between them; two
  // seconds of slack absorbs that.
  EXPECT_LE(std::chrono::abs(reported - real), std::chrono::seconds(2));
}

struct ResponderCase {
  const char* request;
  Mode mode;
  int status;
};

TEST(TimeResponder, AnswersByPathMethodAndMode) {
  const ResponderCase cases[] = {
      {"GET /MobileGames/time.php HTTP/1.1\r\nHost: x\r\n\r\n", Mode::Ok, 200},
      {"GET /MobileGames/time.php?nocache=1 HTTP/1.0\r\n\r\n", Mode::Ok, 200},
      {"GET /MobileGames/time.php HTTP/1.1\n\n", Mode::Slow, 200},
      {"GET /MobileGames/time.php HTTP/1.1\r\n\r\n", Mode::Garbage, 200},
      {"GET / HTTP/1.1\r\n\r\n", Mode::Ok, 404},
      {"GET /MobileGames/time.phpx HTTP/1.1\r\n\r\n", Mode::Ok, 404},
      {"POST /MobileGames/time.php HTTP/1.1\r\n\r\n", Mode::Ok, 405},
      {"HEAD /MobileGames/time.php HTTP/1.1\r\n\r\n", Mode::Ok, 405},
      {"GET /MobileGames/time.php\r\n\r\n", Mode::Ok, 400},
      {"get /MobileGames/time.php HTTP/1.1\r\n\r\n", Mode::Ok, 400},
      {"\x16\x03\x01 binary junk\r\n\r\n", Mode::Ok, 400},
  };
  TimeServerDef def;
  def.fakeNow = at("2026-12-23 10:17:31");
  def.frozen = true;
  const ServerClock clock(def);
  for (const ResponderCase& c : cases) {
    const HttpAnswer a = answerRequest(c.request, c.mode, clock);
    EXPECT_EQ(a.status, c.status) << c.request;
    const std::string head = a.text.substr(0, a.text.find("\r\n\r\n"));
    // The 4 skips the blank line's "\r\n\r\n". An answer without that separator makes substr()
    // throw, which also fails the test.
    EXPECT_EQ(a.text.substr(head.size() + 4), a.body);
    EXPECT_NE(head.find("Content-Length: " + std::to_string(a.body.size())), std::string::npos);
    EXPECT_NE(head.find("Connection: close"), std::string::npos);
    EXPECT_NE(head.find("Content-Type: text/plain"), std::string::npos);
    if (c.status == 405) {
      EXPECT_NE(head.find("Allow: GET"), std::string::npos);
    }
    if (c.status == 200 && c.mode != Mode::Garbage) {
      EXPECT_EQ(a.body, "2026-12-23 10:17:31");
    }
    // Garbage mode keeps the 200 status and correct headers; just the body is unusable as a time.
    if (c.mode == Mode::Garbage) {
      EXPECT_FALSE(ServerClock::parseTime(a.body));
    }
  }
}

}  // namespace
}  // namespace timeserver
