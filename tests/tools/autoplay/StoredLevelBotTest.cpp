// Whole headless runs of one level, resumed from a stored level number in a fresh data folder: for every
// seed the scripted player must win it (`--autoplay win`) or lose it (`--autoplay lose`), touching only
// the input model.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"
#include "scenes/BuildScenes.h"

namespace {

// The stored level number that plays the named scene: its place among the registered levels.
int levelNumberOf(const char* scene) {
  int number = 0;
  for (const LevelSceneEntry& entry : levelSceneTable()) {
    if (!entry.builder) continue;
    ++number;
    if (std::strcmp(entry.name, scene) == 0) return number;
  }
  return 0;
}

struct Outcome {
  size_t wins = 0;
  size_t losses = 0;
  long long frames = 0;
  std::string controller;  // of the level that ended first
};

Outcome play(const char* scene, bool lose, uint64_t seed, long long maxFrames) {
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
  Outcome out;
  {
    Session session(options);
    EXPECT_TRUE(session.prepare());
    session.start(false);
    for (; out.frames < maxFrames; ++out.frames) {
      session.frame(1.0f / 60.0f);
      if (!trace.named("win").empty() || !trace.named("loss").empty()) break;
    }
    session.finish();
  }
  out.wins = trace.named("win").size();
  out.losses = trace.named("loss").size();
  for (const char* end : {"win", "loss"})
    if (!trace.named(end).empty()) out.controller = trace.named(end).front()["controller"];
  return out;
}

struct LevelRow {
  const char* scene;
  const char* controller;
  long long maxFrames;  // of game time at 60 fps: well inside the level's own limits
};

const LevelRow kLevels[] = {
    {"LineUp", "LineUp_LevelManager", 15 * 60},
    {"ScanDollars", "ScanDollars_LevelManager", 10 * 60},
    {"SpyListener", "SpyListener_LevelManager", 10 * 60},
};

class StoredLevelBot : public testing::TestWithParam<std::tuple<LevelRow, bool, uint64_t>> {};

}  // namespace

TEST_P(StoredLevelBot, EndsTheLevelAsAsked) {
  const auto& [row, lose, seed] = GetParam();
  ASSERT_GT(levelNumberOf(row.scene), 0) << row.scene << " is not registered";
  const Outcome out = play(row.scene, lose, seed, row.maxFrames);
  EXPECT_EQ(out.controller, row.controller);
  EXPECT_EQ(out.wins, lose ? 0u : 1u) << "after " << out.frames << " frames";
  EXPECT_EQ(out.losses, lose ? 1u : 0u) << "after " << out.frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Seeds, StoredLevelBot,
                         testing::Combine(testing::ValuesIn(kLevels), testing::Bool(),
                                          testing::Range<uint64_t>(1, 21)),
                         [](const testing::TestParamInfo<StoredLevelBot::ParamType>& info) {
                           return std::string(std::get<0>(info.param).scene) +
                                  (std::get<1>(info.param) ? "_lose_" : "_win_") +
                                  std::to_string(std::get<2>(info.param));
                         });
