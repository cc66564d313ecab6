// The car-chase bot: whole headless runs of the chase level, from a data folder stored at that level,
// that it must win (ramming well within the countdown) or lose (the countdown) for every seed.
#include <gtest/gtest.h>

#include <string_view>

#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"
#include "scenes/BuildScenes.h"

namespace {

// The stored level number that plays the chase scene: its place among the scenes that are built.
int chaseLevelNumber() {
  int number = 0;
  for (const LevelSceneEntry& row : levelSceneTable()) {
    if (!row.builder) continue;
    ++number;
    if (std::string_view(row.name) == "CarChase") return number;
  }
  return 0;
}

struct ChaseRun {
  int wins = 0;
  int losses = 0;
  double outcomeSeconds = 0.0;
};

ChaseRun play(uint64_t seed, bool lose) {
  platform::log::setStderrEnabled(false);
  flowtest::TempDir data;
  {
    platform::Store store({.dataDir = data.path.string()});
    store.setInt("levelIndex", chaseLevelNumber());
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
    for (int frame = 0; frame < 45 * 60; ++frame) {
      session.frame(1.0f / 60.0f);
      if (!trace.named(lose ? "loss" : "win").empty()) break;
    }
    session.finish();
  }
  for (const auto& e : trace.named("level_loaded")) EXPECT_EQ(e["controller"], "CarChase_LevelManager");
  ChaseRun run;
  run.wins = static_cast<int>(trace.named("win").size());
  run.losses = static_cast<int>(trace.named("loss").size());
  const auto outcome = trace.named(lose ? "loss" : "win");
  const auto started = trace.named("timer_started");
  if (!outcome.empty() && !started.empty())
    run.outcomeSeconds = outcome.front()["t"].get<double>() - started.front()["t"].get<double>();
  return run;
}

class CarChaseBot : public testing::TestWithParam<uint64_t> {};

}  // namespace

TEST_P(CarChaseBot, RamsTheCriminalWellWithinTheCountdown) {
  ASSERT_GT(chaseLevelNumber(), 0);
  const ChaseRun run = play(GetParam(), false);
  EXPECT_EQ(run.wins, 1);
  EXPECT_EQ(run.losses, 0);
  EXPECT_LT(run.outcomeSeconds, 10.0);
}

TEST_P(CarChaseBot, LosesWhenTheCountdownRunsOut) {
  const ChaseRun run = play(GetParam(), true);
  EXPECT_EQ(run.losses, 1);
  EXPECT_EQ(run.wins, 0);
  EXPECT_NEAR(run.outcomeSeconds, 40.0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CarChaseBot, testing::Range<uint64_t>(1, 21));
