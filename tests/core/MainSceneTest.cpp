// The main scene's singletons and holders, and the build's scene table.
#include <gtest/gtest.h>

#include "core/AudioManagerMain.h"
#include "core/GameAnalyticsManager.h"
#include "core/GameManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "scenes/BuildScenes.h"
#include "ui/UIManager.h"

namespace {

TEST(MainSceneTest, SingletonsSurviveAndHoldersWaitHidden) {
  platform::log::setStderrEnabled(false);
  platform::World world;
  registerBuildScenes(world.scenes());
  world.scenes().loadSceneNow(0);
  ASSERT_TRUE(GameManager::instance);
  ASSERT_TRUE(UIManager::instance);
  ASSERT_TRUE(AudioManagerMain::instance);
  ASSERT_TRUE(GameAnalyticsManager::instance);
  for (const platform::Component* c :
       {static_cast<platform::Component*>(GameManager::instance.get()),
        static_cast<platform::Component*>(UIManager::instance.get()),
        static_cast<platform::Component*>(AudioManagerMain::instance.get()),
        static_cast<platform::Component*>(GameAnalyticsManager::instance.get())}) {
    EXPECT_TRUE(c->object().survivesSceneChange()) << c->typeName();
  }
  platform::Object* canvas = world.find("HUDCanvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->getComponent<platform::Canvas>(), nullptr);
  EXPECT_TRUE(canvas->survivesSceneChange());
  for (const char* name : {"FlyingKey", "FlyingHeart", "SkipLevelButton", "ChestsScreen", "FortuneWheel",
                           "DailyRewardsWindow"}) {
    platform::Object* holder = canvas->findChild(name);
    ASSERT_NE(holder, nullptr) << name;
    EXPECT_FALSE(holder->activeSelf()) << name;
  }
  EXPECT_EQ(GameManager::instance->chestsHolder.get(), canvas->findChild("ChestsScreen"));
  EXPECT_EQ(AudioManagerMain::instance->soundClips.size(), 3u);
}

TEST(MainSceneTest, SceneTableKeepsItsOrderAndRegistersOnlyLevelsThatExist) {
  const std::vector<LevelSceneEntry>& table = levelSceneTable();
  ASSERT_EQ(table.size(), 20u);
  EXPECT_STREQ(table[0].name, "ParkingCar");
  EXPECT_STREQ(table[5].name, "Donutes");
  EXPECT_STREQ(table[19].name, "StopAssassin");

  std::vector<LevelSceneEntry> levels = table;
  for (LevelSceneEntry& level : levels) level.builder = {};  // whatever levels have landed so far
  const platform::SceneBuilder empty = [](platform::World&, platform::Scene&) {};
  levels[1].builder = empty;   // TrafficControl
  levels[12].builder = empty;  // SpyListener
  platform::World world;
  registerBuildScenes(world.scenes(), levels);
  EXPECT_EQ(world.scenes().sceneCountInBuild(), 3);
  EXPECT_EQ(world.scenes().sceneName(0), "Main");
  EXPECT_EQ(world.scenes().sceneName(1), "TrafficControl");
  EXPECT_EQ(world.scenes().sceneName(2), "SpyListener");
}

}  // namespace
