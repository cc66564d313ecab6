// Whole headless runs of the timed take-apart levels from a fresh data folder: for every seed the scripted
// player must win each level well within its countdown without losing a life, and lose it as fast as its
// rules allow (the countdown, or three wrong parts), touching only the input model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"
#include "scenes/BuildScenes.h"

namespace {

struct LevelRow {
  const char* scene;
  const char* controller;
  const char* stepEvent;  // the trace line of one good step of the level
  int winWithinSeconds;
  int loseWithinSeconds;
};

const LevelRow kLevels[] = {
    {"WirelessPhone", "WirelessPhone_LevelManager", "phone_part_fitted", 12, 50},
    {"DefuseBomb", "DefuseBomb_LevelManager", "bomb_part_done", 15, 12},
    {"DragPuzzle", "DragPuzzle_LevelManager", "puzzle_piece_placed", 10, 65},
};

// The stored level that plays a scene: its place among the levels the build registers.
int levelNumber(const char* scene) {
  int index = 0;
  for (const LevelSceneEntry& entry : levelSceneTable()) {
    if (!entry.builder) continue;
    ++index;
    if (std::strcmp(entry.name, scene) == 0) return index;
  }
  return -1;
}

struct BotRun {
  int wins = 0;
  int losses = 0;
  int steps = 0;
  int fewestLives = 3;
  long long frames = 0;
};

BotRun play(const LevelRow& row, uint64_t seed, bool lose) {
  platform::log::setStderrEnabled(false);
  flowtest::TempDir data;
  {
    platform::Store store({.dataDir = data.path.string()});
    store.setInt("levelIndex", levelNumber(row.scene));
    store.flush();
  }
  flowtest::TraceRecorder trace;
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.autoplayLose = lose;
  options.seed = seed;
  options.dataDir = data.path.string();
  const long long maxFrames = 60LL * (lose ? row.loseWithinSeconds : row.winWithinSeconds);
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
  for (const auto& e : trace.named("level_loaded")) EXPECT_EQ(e["controller"], row.controller);
  run.wins = static_cast<int>(trace.named("win").size());
  run.losses = static_cast<int>(trace.named("loss").size());
  run.steps = static_cast<int>(trace.named(row.stepEvent).size());
  for (const auto& e : trace.named("lives"))
    run.fewestLives = std::min(run.fewestLives, e["count"].get<int>());
  return run;
}

class TimedLevelBot : public testing::TestWithParam<std::tuple<int, uint64_t>> {
 protected:
  const LevelRow& row() const { return kLevels[std::get<0>(GetParam())]; }
  uint64_t seed() const { return std::get<1>(GetParam()); }
};

std::string rowName(const testing::TestParamInfo<std::tuple<int, uint64_t>>& info) {
  return std::string(kLevels[std::get<0>(info.param)].scene) + "_seed" +
         std::to_string(std::get<1>(info.param));
}

}  // namespace

TEST_P(TimedLevelBot, WinsWellWithinTheCountdown) {
  const BotRun run = play(row(), seed(), false);
  EXPECT_EQ(run.wins, 1) << "after " << run.frames << " frames";
  EXPECT_EQ(run.losses, 0);
  EXPECT_EQ(run.fewestLives, 3);
}

TEST_P(TimedLevelBot, LosesAsFastAsItsRulesAllowWithoutAStep) {
  const BotRun run = play(row(), seed(), true);
  EXPECT_EQ(run.losses, 1) << "after " << run.frames << " frames";
  EXPECT_EQ(run.wins, 0);
  EXPECT_EQ(run.steps, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TimedLevelBot,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(kLevels))),
                                          testing::Range<uint64_t>(1, 21)),
                         rowName);
