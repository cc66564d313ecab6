// The car-chase and traffic-warden bots: whole headless runs of each level, from a data folder stored at
// that level, that they must win (the chase well within its countdown, the crossing without a crash) or
// lose (the chase by its countdown, the crossing by a crash) for every seed.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>

#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"
#include "scenes/BuildScenes.h"

namespace {

// The stored level number that plays a scene: its place among the scenes that are built.
int levelNumberOf(std::string_view scene) {
  int number = 0;
  for (const LevelSceneEntry& row : levelSceneTable()) {
    if (!row.builder) continue;
    ++number;
    if (std::string_view(row.name) == scene) return number;
  }
  return 0;
}

struct LevelRun {
  int wins = 0;
  int losses = 0;
  int crashes = 0;
  double outcomeSeconds = 0.0;  // from the level's load
};

LevelRun play(std::string_view scene, std::string_view controller, uint64_t seed, bool lose, int maxSeconds) {
  platform::log::setStderrEnabled(false);
  flowtest::TempDir data;
  {
    platform::Store store({.dataDir = data.path.string()});
    store.setInt("levelIndex", levelNumberOf(scene));
    store.flush();
  }
  flowtest::TraceRecorder trace;
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.autoplayLose = lose;
  options.seed = seed;
  options.dataDir = data.path.string();
  {
    Session session(options);
    EXPECT_TRUE(session.prepare());
    session.start(false);
    for (int frame = 0; frame < maxSeconds * 60; ++frame) {
      session.frame(1.0f / 60.0f);
      if (!trace.named(lose ? "loss" : "win").empty()) break;
    }
    session.finish();
  }
  const auto loaded = trace.named("level_loaded");
  for (const auto& e : loaded) EXPECT_EQ(e["controller"], std::string(controller));
  LevelRun run;
  run.wins = static_cast<int>(trace.named("win").size());
  run.losses = static_cast<int>(trace.named("loss").size());
  for (const auto& e : trace.named("vibrate")) run.crashes += e["ms"] == 300 ? 1 : 0;
  const auto outcome = trace.named(lose ? "loss" : "win");
  if (!outcome.empty() && !loaded.empty())
    run.outcomeSeconds = outcome.front()["t"].get<double>() - loaded.front()["t"].get<double>();
  return run;
}

class CarChaseBot : public testing::TestWithParam<uint64_t> {};
class TrafficWardenBot : public testing::TestWithParam<uint64_t> {};

}  // namespace

TEST_P(CarChaseBot, RamsTheCriminalWellWithinTheCountdown) {
  ASSERT_GT(levelNumberOf("CarChase"), 0);
  const LevelRun run = play("CarChase", "CarChase_LevelManager", GetParam(), false, 45);
  EXPECT_EQ(run.wins, 1);
  EXPECT_EQ(run.losses, 0);
  EXPECT_LT(run.outcomeSeconds, 10.0);
}

TEST_P(CarChaseBot, LosesWhenTheCountdownRunsOut) {
  const LevelRun run = play("CarChase", "CarChase_LevelManager", GetParam(), true, 45);
  EXPECT_EQ(run.losses, 1);
  EXPECT_EQ(run.wins, 0);
  EXPECT_GT(run.outcomeSeconds, 40.0);
  EXPECT_LT(run.outcomeSeconds, 41.0);  // the countdown starts with the start panel's tap
}

TEST_P(TrafficWardenBot, LetsEveryCarThroughWithoutACrash) {
  ASSERT_GT(levelNumberOf("TrafficWarden"), 0);
  const LevelRun run = play("TrafficWarden", "TrafficWarden_LevelManager", GetParam(), false, 60);
  EXPECT_EQ(run.wins, 1);
  EXPECT_EQ(run.losses, 0);
  EXPECT_EQ(run.crashes, 0);
}

TEST_P(TrafficWardenBot, SendsACarIntoTheCrossTraffic) {
  const LevelRun run = play("TrafficWarden", "TrafficWarden_LevelManager", GetParam(), true, 40);
  EXPECT_EQ(run.losses, 1);
  EXPECT_EQ(run.wins, 0);
  EXPECT_EQ(run.crashes, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CarChaseBot, testing::Range<uint64_t>(1, 21));
INSTANTIATE_TEST_SUITE_P(Seeds, TrafficWardenBot, testing::Range<uint64_t>(1, 21));
