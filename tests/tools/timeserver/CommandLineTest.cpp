/*
 * These tests run parseCommandLine() on argument lists built in memory and inspect the CommandLine
 * it returns. Errors come back as text in its error field, so an empty error means the flags were
 * accepted and def can be read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tools/timeserver/CommandLine.h"
#include "tools/timeserver/ServerClock.h"

namespace timeserver {
namespace {

CommandLine parse(std::vector<const char*> args) {
  // Parsing expects argv[0] to be the program name, so the tests can list the flags alone.
  args.insert(args.begin(), "timeserver");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, ReadsEveryFlag) {
  // Both spellings are mixed on purpose, "--port 8081" and "--host=::1". The offset -108000.5 is
  // 30 hours and half a second back, and its leading minus must not be taken for a flag.
  const CommandLine cl = parse({"--port", "8081", "--host=::1", "--now", "2026-01-02 03:04:05", "--frozen",
                                "--offset", "-108000.5", "--mode", "slow", "--delay=0.25"});
  // Stops here on an error, before fakeNow is dereferenced below.
  ASSERT_EQ(cl.error, "");
  EXPECT_EQ(cl.def.port, 8081);
  EXPECT_EQ(cl.def.host, "::1");
  EXPECT_EQ(ServerClock::formatTime(*cl.def.fakeNow), "2026-01-02 03:04:05");
  EXPECT_TRUE(cl.def.frozen);
  EXPECT_DOUBLE_EQ(cl.def.offsetSeconds, -108000.5);
  EXPECT_EQ(cl.def.mode, Mode::Slow);
  EXPECT_DOUBLE_EQ(cl.def.delaySeconds, 0.25);
}

TEST(CommandLine, DefaultsAndHelp) {
  const CommandLine none = parse({});
  EXPECT_EQ(none.error, "");
  EXPECT_EQ(none.def.host, "127.0.0.1");
  EXPECT_EQ(none.def.port, 0);
  EXPECT_EQ(none.def.mode, Mode::Ok);
  EXPECT_FALSE(none.def.fakeNow);
  EXPECT_TRUE(parse({"--help"}).help);
  // Frozen without --now pins the start-up time.
  EXPECT_TRUE(parse({"--frozen"}).def.fakeNow);
}

TEST(CommandLine, RejectsBadFlags) {
  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"},         {"--port"},          {"--port", "70000"},   {"--port", "12ab"},
      {"--port", "-1"},    {"--mode", "flaky"}, {"--now", "tomorrow"}, {"--now", "2026-13-01 00:00:00"},
      {"--offset", "30h"}, {"--delay", "-1"},   {"--host", ""},        {"port", "80"},
  };
  for (const auto& args : bad) {
    EXPECT_NE(parse(args).error, "") << args[0] << (args.size() > 1 ? args[1] : "");
  }
}

}  // namespace
}  // namespace timeserver
