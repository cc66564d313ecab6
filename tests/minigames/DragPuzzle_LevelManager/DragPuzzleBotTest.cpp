// Whole headless runs of the drag puzzle from a fresh data folder: the scripted player must win it (and
// lose it on the countdown) for every seed, touching only the input model.
#include <gtest/gtest.h>

#include <cstring>

#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"
#include "scenes/BuildScenes.h"

namespace {

// The stored level that plays the drag puzzle: its place among the levels the build registers.
int puzzleLevelNumber() {
  int index = 0;
  for (const LevelSceneEntry& entry : levelSceneTable()) {
    if (!entry.builder) continue;
    ++index;
    if (std::strcmp(entry.name, "DragPuzzle") == 0) return index;
  }
  return -1;
}

struct BotRun {
  int wins = 0;
  int losses = 0;
  int placed = 0;
  long long frames = 0;
};

BotRun play(uint64_t seed, bool lose, long long maxFrames) {
  platform::log::setStderrEnabled(false);
  flowtest::TempDir data;
  const int level = puzzleLevelNumber();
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
  for (const auto& e : trace.named("level_loaded")) EXPECT_EQ(e["controller"], "DragPuzzle_LevelManager");
  run.wins = static_cast<int>(trace.named("win").size());
  run.losses = static_cast<int>(trace.named("loss").size());
  run.placed = static_cast<int>(trace.named("puzzle_piece_placed").size());
  return run;
}

class DragPuzzleBot : public testing::TestWithParam<uint64_t> {};

}  // namespace

TEST_P(DragPuzzleBot, SolvesThePuzzleWellWithinTheCountdown) {
  const BotRun run = play(GetParam(), false, 15 * 60);
  EXPECT_EQ(run.wins, 1) << "after " << run.frames << " frames";
  EXPECT_EQ(run.losses, 0);
}

TEST_P(DragPuzzleBot, LosesOnTheCountdown) {
  const BotRun run = play(GetParam(), true, 70 * 60);
  EXPECT_EQ(run.losses, 1) << "after " << run.frames << " frames";
  EXPECT_EQ(run.wins, 0);
  EXPECT_EQ(run.placed, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DragPuzzleBot, testing::Range<uint64_t>(1, 21));
