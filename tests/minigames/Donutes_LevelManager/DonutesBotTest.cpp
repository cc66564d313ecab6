// The scripted player on the donut level, headless from a data folder that resumes at it: it wins every
// seed with a donut fried in the green; the level cannot be lost, so `lose` ends in a win with a raw one.
#include <gtest/gtest.h>

#include <cstring>

#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "minigames/Donutes_LevelManager/Donutes_LevelManager.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"
#include "scenes/BuildScenes.h"

namespace {

// Runs whole headless sessions that start at the donut level and counts what the trace recorded.
// play() stores the level's number in a fresh data folder, steps a Session until a win or the
// frame cap, and turns the trace into the BotRun that the tests check. The number is the level's
// one-based place among table entries that have a builder; entries without one do not count, and 0
// means the level was not found.
int donutBuildIndex() {
  int index = 0;
  for (const LevelSceneEntry& level : levelSceneTable()) {
    if (!level.builder) continue;
    ++index;
    if (std::strcmp(level.name, "Donutes") == 0) return index;
  }
  return 0;
}

struct BotRun {
  int wins = 0;
  int losses = 0;
  int stations = 0;
  int badDonuts = 0;
  long long frames = 0;
};

BotRun play(uint64_t seed, bool lose) {
  platform::log::setStderrEnabled(false);
  const int buildIndex = donutBuildIndex();
  EXPECT_GT(buildIndex, 0);
  flowtest::TempDir data;
  {
    // Scoped so that the store is flushed and gone before the Session opens the same folder.
    platform::Store store({.dataDir = data.path.string()});
    store.setInt("levelIndex", buildIndex);
    store.flush();
  }
  // Created before the Session, so it also catches the level_loaded events of the start.
  flowtest::TraceRecorder trace;
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.autoplayLose = lose;
  options.seed = seed;
  options.dataDir = data.path.string();
  BotRun run;
  {
    Session session(options);
    EXPECT_TRUE(session.prepare());
    session.start(false);
    // At most 1800 frames, 30 s of game time; a run that never wins stops there with wins at 0.
    for (; run.frames < 30 * 60; ++run.frames) {
      session.frame(1.0f / 60.0f);
      // Waits for a win even with `lose` set, because a raw donut ends in one too.
      if (!trace.named("win").empty()) break;
    }
    session.finish();
  }
  for (const auto& e : trace.named("level_loaded")) EXPECT_EQ(e["buildIndex"], buildIndex);
  run.wins = static_cast<int>(trace.named("win").size());
  run.losses = static_cast<int>(trace.named("loss").size());
  run.stations = static_cast<int>(trace.named("donut_station_done").size());
  // A spoiled donut is recognised by the length of its vibration; each match adds 1.
  for (const auto& e : trace.named("vibrate"))
    run.badDonuts += e["ms"] == Donutes_LevelManager::kBadVibrationMs;
  return run;
}

class DonutesBot : public testing::TestWithParam<uint64_t> {};

}  // namespace

TEST_P(DonutesBot, WinsAllThreeStationsWithAGoodDonut) {
  const BotRun run = play(GetParam(), false);
  EXPECT_EQ(run.wins, 1) << "after " << run.frames << " frames";
  EXPECT_EQ(run.losses, 0);
  EXPECT_EQ(run.stations, 3);
  EXPECT_EQ(run.badDonuts, 0);
}

// The end of the range is exclusive: seeds 1 to 20.
INSTANTIATE_TEST_SUITE_P(Seeds, DonutesBot, testing::Range<uint64_t>(1, 21));

TEST(DonutesBotLose, ARawDonutStillEndsInAWin) {
  for (uint64_t seed : {3u, 11u}) {
    const BotRun run = play(seed, true);
    EXPECT_EQ(run.wins, 1) << seed;
    EXPECT_EQ(run.losses, 0) << seed;
    EXPECT_EQ(run.badDonuts, 1) << seed;
  }
}
