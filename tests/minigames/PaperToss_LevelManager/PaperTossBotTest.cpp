// Whole headless runs of the paper-toss level from a fresh data folder whose stored level plays it: the
// scripted player must win without a miss (or lose on three misses) for every seed.
#include <gtest/gtest.h>

#include <cstring>

#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"
#include "scenes/BuildScenes.h"

namespace {

// The level number that plays the paper toss in this build: its place among the levels that exist.
int paperTossLevel() {
  int index = 0;
  for (const LevelSceneEntry& entry : levelSceneTable()) {
    if (!entry.builder) continue;
    ++index;
    if (std::strcmp(entry.name, "PaperToss") == 0) return index;
  }
  return 0;
}

struct BotRun {
  int wins = 0;
  int losses = 0;
  int misses = 0;
  int throws = 0;
  long long frames = 0;
};

BotRun play(uint64_t seed, bool lose, long long maxFrames) {
  platform::log::setStderrEnabled(false);
  flowtest::TempDir data;
  const int level = paperTossLevel();
  {
    platform::Store store({.dataDir = data.path.string()});
    store.setInt("levelIndex", level);
    store.flush();
  }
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
    for (; run.frames < maxFrames; ++run.frames) {
      session.frame(1.0f / 60.0f);
      if (!trace.named(lose ? "loss" : "win").empty()) break;
    }
    session.finish();
  }
  for (const auto& e : trace.named("level_loaded")) EXPECT_EQ(e["controller"], "PaperToss_LevelManager");
  run.wins = static_cast<int>(trace.named("win").size());
  run.losses = static_cast<int>(trace.named("loss").size());
  run.throws = static_cast<int>(trace.named("paper_thrown").size());
  for (const auto& e : trace.named("vibrate")) run.misses += e["ms"] == 250 ? 1 : 0;
  return run;
}

class PaperTossBotRun : public testing::TestWithParam<uint64_t> {};

}  // namespace

TEST_P(PaperTossBotRun, WinsWithThreeThrowsAndNoMiss) {
  ASSERT_GT(paperTossLevel(), 0);
  const BotRun run = play(GetParam(), false, 10 * 60);
  EXPECT_EQ(run.wins, 1) << "after " << run.frames << " frames";
  EXPECT_EQ(run.losses, 0);
  EXPECT_EQ(run.misses, 0);
  EXPECT_EQ(run.throws, 3);
}

TEST_P(PaperTossBotRun, LosesOnThreeMisses) {
  const BotRun run = play(GetParam(), true, 12 * 60);
  EXPECT_EQ(run.losses, 1) << "after " << run.frames << " frames";
  EXPECT_EQ(run.wins, 0);
  EXPECT_EQ(run.misses, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PaperTossBotRun, testing::Range<uint64_t>(1, 21));
