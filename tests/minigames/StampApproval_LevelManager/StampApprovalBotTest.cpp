// The scripted player on the stamp level, headless from a data folder that resumes at it: it wins with
// every life left, and loses on the second round of the chain, where three documents outnumber the lives.
#include <gtest/gtest.h>

#include <cstring>

#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"
#include "scenes/BuildScenes.h"

namespace {

// The build index the stamp level has in this build: levels without a scene take no index.
int stampBuildIndex(int* levelScenes) {
  int index = 0, found = 0;
  for (const LevelSceneEntry& level : levelSceneTable()) {
    if (!level.builder) continue;
    ++index;
    if (std::strcmp(level.name, "StampApproval") == 0) found = index;
  }
  *levelScenes = index;
  return found;
}

struct BotRun {
  int wins = 0;
  int losses = 0;
  int lives = 3;
  int stamps = 0;
  long long frames = 0;
};

BotRun play(uint64_t seed, bool lose, int round) {
  platform::log::setStderrEnabled(false);
  int levelScenes = 0;
  const int buildIndex = stampBuildIndex(&levelScenes);
  EXPECT_GT(buildIndex, 0);
  flowtest::TempDir data;
  {
    platform::Store store({.dataDir = data.path.string()});
    store.setInt("levelIndex", buildIndex + (round - 1) * levelScenes);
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
    for (; run.frames < 20 * 60; ++run.frames) {
      session.frame(1.0f / 60.0f);
      if (!trace.named("win").empty() || !trace.named("loss").empty()) break;
    }
    session.finish();
  }
  for (const auto& e : trace.named("level_loaded")) EXPECT_EQ(e["buildIndex"], buildIndex);
  run.wins = static_cast<int>(trace.named("win").size());
  run.losses = static_cast<int>(trace.named("loss").size());
  run.stamps = static_cast<int>(trace.named("stamp_pressed").size());
  for (const auto& e : trace.named("lives")) run.lives = e["count"];
  return run;
}

class StampApprovalBot : public testing::TestWithParam<uint64_t> {};

}  // namespace

TEST_P(StampApprovalBot, WinsWithEveryLifeLeftOneStampPerDocument) {
  const BotRun run = play(GetParam(), false, 1);
  EXPECT_EQ(run.wins, 1) << "after " << run.frames << " frames";
  EXPECT_EQ(run.losses, 0);
  EXPECT_EQ(run.lives, 3);
  EXPECT_EQ(run.stamps, 2);
}

TEST_P(StampApprovalBot, LosesOnTheSecondRoundWithThreeWrongStamps) {
  const BotRun run = play(GetParam(), true, 2);
  EXPECT_EQ(run.losses, 1) << "after " << run.frames << " frames";
  EXPECT_EQ(run.wins, 0);
  EXPECT_EQ(run.stamps, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StampApprovalBot, testing::Range<uint64_t>(1, 21));

// Two documents and three lives: on the first round even all-wrong answers end in a win.
TEST(StampApprovalBotFirstRound, TwoWrongStampsStillWinWithOneLifeLeft) {
  const BotRun run = play(7, true, 1);
  EXPECT_EQ(run.wins, 1);
  EXPECT_EQ(run.losses, 0);
  EXPECT_EQ(run.lives, 1);
}
