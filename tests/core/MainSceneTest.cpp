// The main scene's singletons and holders.
#include <gtest/gtest.h>

#include "boot/BuildScenes.h"
#include "core/AudioManagerMain.h"
#include "core/GameAnalyticsManager.h"
#include "core/GameManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "ui/UIManager.h"

namespace {

// Loads the real main scene and checks what later scenes rely on: managers and HUD that outlive a
// scene change, and holders that stay off until something shows them.
TEST(MainSceneTest, SingletonsSurviveAndHoldersWaitHidden) {
  platform::log::setStderrEnabled(false);
  platform::World world;
  registerBuildScenes(world.scenes());
  // Builds the scene within the call, so the instances can be read without stepping a frame. The
  // scenes must be registered first.
  world.scenes().loadSceneNow(0);
  // These are ASSERTs because the loop below dereferences all four instances.
  ASSERT_TRUE(GameManager::instance);
  ASSERT_TRUE(UIManager::instance);
  ASSERT_TRUE(AudioManagerMain::instance);
  ASSERT_TRUE(GameAnalyticsManager::instance);
  // The casts give the list one element type, the shared component base.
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
    // Checks the holder's own flag, so it is hidden by itself and not through an inactive parent.
    EXPECT_FALSE(holder->activeSelf()) << name;
  }
  // The manager must refer to the very object under the canvas, not to another one of that name.
  EXPECT_EQ(GameManager::instance->chestsHolder.get(), canvas->findChild("ChestsScreen"));
  EXPECT_EQ(AudioManagerMain::instance->soundClips.size(), 3u);
}

}  // namespace
