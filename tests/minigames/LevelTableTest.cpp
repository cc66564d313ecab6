// The level table and what is derived from it: scene registration with its gaps closed, the bots by
// scene name, and a level added by one row (the tests' tap level) reaching all of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "TapLevel.h"
#include "boot/BuildScenes.h"
#include "minigames/LevelTable.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace {

const platform::SceneBuilder kEmpty = [](platform::World&, platform::Scene&) {};
const autoplay::BotFactory kNoBot;

TEST(LevelTable, RegistrationClosesTheGapsInBuildIndexOrderAndSkipsBrokenRows) {
  platform::log::setStderrEnabled(false);
  const std::vector<LevelRow> table = {
      {13, "SpyListener", kEmpty, [] { return std::make_unique<TapLevelBot>(); }},
      {2, "TrafficControl", kEmpty, kNoBot},
      {5, "Helicopter", {}, kNoBot},  // no builder yet
      {13, "Copy", kEmpty, kNoBot},   // an index already taken
  };
  platform::World world;
  registerLevelScenes(world.scenes(), table);
  EXPECT_EQ(world.scenes().sceneCountInBuild(), 2);
  EXPECT_EQ(world.scenes().sceneName(1), "TrafficControl");
  EXPECT_EQ(world.scenes().sceneName(2), "SpyListener");
  const autoplay::BotRegistry bots = levelBots(table);
  EXPECT_TRUE(bots.has("SpyListener"));
  EXPECT_FALSE(bots.has("TrafficControl"));
}

TEST(LevelTable, TheRealRowsAreInBuildOrderWithBuildersAndBots) {
  const std::vector<LevelRow>& table = levelTable();
  ASSERT_GE(table.size(), 2u);
  EXPECT_STREQ(table[0].sceneName, "ParkingCar");
  EXPECT_STREQ(table[1].sceneName, "TrafficControl");
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_TRUE(table[i].buildScene) << table[i].sceneName;
    EXPECT_TRUE(table[i].makeBot) << table[i].sceneName;
    if (i > 0) {
      EXPECT_LT(table[i - 1].buildIndex, table[i].buildIndex) << table[i].sceneName;
    }
  }
}

// The bot test of this binary plays the tap level too (LevelBotTest.cpp adds its row at start-up).
TEST(LevelTable, ALevelAddedByOneRowIsRegisteredBenchedAndPlayed) {
  platform::World world;
  registerBuildScenes(world.scenes());
  const std::vector<RegisteredLevel> levels = registeredLevels();  // the level benchmark's arguments
  ASSERT_FALSE(levels.empty());
  EXPECT_STREQ(levels.back().row->sceneName, "TapLevel");
  EXPECT_EQ(world.scenes().sceneName(levels.back().sceneIndex), "TapLevel");
  EXPECT_EQ(world.scenes().sceneCountInBuild(), static_cast<int>(levels.size()) + 1);
  EXPECT_TRUE(levelBots().has("TapLevel"));
}

}  // namespace
