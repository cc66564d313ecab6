// Every level of the level table played by its bot, headless, from a fresh data folder holding the
// level's number: `--autoplay win` must end in the level's "win" line and `--autoplay lose` in its
// "loss" line, for seeds 1 to 20, touching only the input model. The tests' own tap level is one more
// row, added the way an author adds a level.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "TapLevel.h"
#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "minigames/LevelTable.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"

namespace {

const bool kTapLevelAdded = [] {
  levelTable().push_back(tapLevelRow());
  return true;
}();

// What a level's own rules add to the outcome: how many crashes (long vibrations) each goal takes, and
// how long a play may take in game time. Levels without an entry are held to the outcome alone, within
// the longest countdown of the game (60 s) plus the start panel and the end screens.
struct Expectation {
  int winCrashes = -1;  // -1: not checked
  int loseCrashes = -1;
  float winSeconds = 75.0f;
  float loseSeconds = 75.0f;
};
const std::map<std::string, Expectation>& expectations() {
  static const std::map<std::string, Expectation> m = {
      {"ParkingCar", {.winCrashes = 0, .loseCrashes = 3, .winSeconds = 20.0f, .loseSeconds = 30.0f}},
      {"TrafficControl", {.winCrashes = 0, .winSeconds = 15.0f, .loseSeconds = 15.0f}},
  };
  return m;
}

struct Play {
  int wins = 0;
  int losses = 0;
  int crashes = 0;
  long long frames = 0;
  bool stayed = true;  // every level load was this level's scene
};

Play play(const RegisteredLevel& level, bool lose, uint64_t seed, float seconds) {
  platform::log::setStderrEnabled(false);
  flowtest::TempDir data;
  {
    platform::Store store({.dataDir = data.path.string()});
    store.setInt("levelIndex", level.sceneIndex);
    store.flush();
  }
  flowtest::TraceRecorder trace;
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.autoplayLose = lose;
  options.seed = seed;
  options.dataDir = data.path.string();
  Play run;
  {
    Session session(options);
    EXPECT_TRUE(session.prepare());
    session.start(false);
    const long long maxFrames = static_cast<long long>(seconds * 60.0f);
    for (; run.frames < maxFrames; ++run.frames) {
      session.frame(1.0f / 60.0f);
      if (!trace.named(lose ? "loss" : "win").empty()) break;
    }
    session.finish();
  }
  for (const auto& e : trace.named("level_loaded"))
    run.stayed = run.stayed && e["buildIndex"] == level.sceneIndex;
  run.wins = static_cast<int>(trace.named("win").size());
  run.losses = static_cast<int>(trace.named("loss").size());
  for (const auto& e : trace.named("vibrate")) run.crashes += e["ms"] == 300 ? 1 : 0;
  return run;
}

}  // namespace

void PrintTo(const RegisteredLevel& level, std::ostream* out) { *out << level.row->sceneName; }

namespace {

using BotCase = std::tuple<RegisteredLevel, bool, uint64_t>;  // level, lose, seed

class LevelBot : public testing::TestWithParam<BotCase> {};

std::string caseName(const testing::TestParamInfo<BotCase>& info) {
  const auto& [level, lose, seed] = info.param;
  return std::string(level.row->sceneName) + (lose ? "_lose_" : "_win_") + std::to_string(seed);
}

}  // namespace

TEST_P(LevelBot, EndsInItsGoalsOutcome) {
  const auto& [level, lose, seed] = GetParam();
  const auto found = expectations().find(level.row->sceneName);
  const Expectation expect = found == expectations().end() ? Expectation{} : found->second;
  const Play run = play(level, lose, seed, lose ? expect.loseSeconds : expect.winSeconds);
  EXPECT_EQ(run.wins, lose ? 0 : 1) << "after " << run.frames << " frames";
  EXPECT_EQ(run.losses, lose ? 1 : 0) << "after " << run.frames << " frames";
  EXPECT_TRUE(run.stayed);
  const int crashes = lose ? expect.loseCrashes : expect.winCrashes;
  if (crashes >= 0) {
    EXPECT_EQ(run.crashes, crashes);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, LevelBot,
                         testing::Combine(testing::ValuesIn(registeredLevels()), testing::Bool(),
                                          testing::Range<uint64_t>(1, 21)),
                         caseName);
