// The run through the level chain: launch, next, previous, replay, what is stored and when.
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "core/LogItems.h"
#include "platform/runtime/Log.h"

using namespace flowtest;
using platform::LogCapture;

namespace {

// Level 1 and the empty wallet are defaults held in memory. hasKey shows that the launch did not
// write them back to the store.
TEST(GameManagerTest, FreshInstallStartsLevelOneAndWritesNothing) {
  FlowWorld run({.levelScenes = 3});
  run.launch();
  EXPECT_EQ(run.game().currentLevelIndex(), 1);
  EXPECT_EQ(run.game().wallet().money(), 0);
  EXPECT_EQ(run.game().wallet().coins(), 0);
  EXPECT_EQ(run.activeBuildIndex(), 1);
  EXPECT_EQ(run.game().sceneToLoad, 1);
  EXPECT_EQ(run.ui().levelNumber, 1);
  EXPECT_FALSE(run.store().hasKey("levelIndex"));
  EXPECT_FALSE(run.store().hasKey("FirstTime"));
  EXPECT_EQ(run.store().pendingCount(), 0);
}

TEST(GameManagerTest, StoredLevelPicksItsScene) {
  // Only the scene wraps round, while the level number is kept. With ten level scenes the results
  // follow (level - 1) % 10 + 1: level 11 gives 10 % 10 + 1 = 1, and level 20 gives 19 % 10 + 1 =
  // 10.
  struct Case {
    int stored, scene;
    int level;  // a stored level below 1 (a corrupt store) is played as level 1
  };
  // Ten level scenes (N = 11).
  for (const Case c : {Case{10, 10, 10}, Case{11, 1, 11}, Case{20, 10, 20}, Case{0, 1, 1}, Case{-3, 1, 1}}) {
    FlowWorld run({.levelScenes = 10});
    // The value has to be stored before launch(), which is when the game manager reads it.
    run.store().setInt("levelIndex", c.stored);
    run.launch();
    EXPECT_EQ(run.activeBuildIndex(), c.scene) << "stored level " << c.stored;
    EXPECT_EQ(run.game().currentLevelIndex(), c.level);
  }
}

// The direction decides the scene only; the level number goes up either way. Going back from scene
// 1 of 3 gives scene 3 as level 2, and going on from there gives scene 1 as level 3.
TEST(GameManagerTest, NextAndPreviousBothAddOneAndStore) {
  FlowWorld run({.levelScenes = 3});
  run.launch();
  run.ui().AddCoinsAmount(20);
  run.ui().IncreaseScoreAndSlider(7, 0.5f);

  run.game().LoadPreviousLevel();  // from scene 1 back to the last one
  ASSERT_TRUE(run.settle());
  EXPECT_EQ(run.activeBuildIndex(), 3);
  EXPECT_EQ(run.game().currentLevelIndex(), 2);
  EXPECT_EQ(run.store().getInt("levelIndex"), 2);
  EXPECT_EQ(run.store().getInt("coinCollected"), 20);
  EXPECT_EQ(run.store().getInt("moneyCollected"), 7);
  // The stored key is coinCollected. This similar name must not appear beside it, or the total
  // would be split over two keys.
  EXPECT_FALSE(run.store().hasKey("coinsCollected"));

  run.game().LoadNextLevel();  // from the last scene on to the first
  ASSERT_TRUE(run.settle());
  EXPECT_EQ(run.activeBuildIndex(), 1);
  EXPECT_EQ(run.game().currentLevelIndex(), 3);
  EXPECT_EQ(run.store().getInt("levelIndex"), 3);
  EXPECT_EQ(run.world().scenes().loadedSceneCount(), 2);  // the main scene and one level
}

TEST(GameManagerTest, DoubleNextLoadsOneLevel) {
  FlowWorld run({.levelScenes = 3});
  run.launch();
  run.game().LoadNextLevel();
  // One frame lets the first load get under way before the second request arrives.
  run.step();
  run.game().LoadNextLevel();  // while the first is still loading
  ASSERT_TRUE(run.settle());
  // The extra 30 frames would bring out a second load that had been queued instead of dropped; the
  // run would then end on scene 3.
  run.step(30);
  EXPECT_EQ(run.activeBuildIndex(), 2);
  EXPECT_EQ(run.game().currentLevelIndex(), 2);
}

TEST(GameManagerTest, ReplayKeepsTheNumberAndThePaidCoins) {
  // The folder is declared outside the block so that it outlives both runs. The block ends the
  // first world before the second opens the same store.
  TempDir dir;
  {
    FlowWorld run({.levelScenes = 2, .dataDir = dir.path.string()});
    run.launch();
    // Level 2 is used because level 1 is also the default, so a lost value would go unnoticed in
    // the second run.
    run.game().LoadNextLevel();
    ASSERT_TRUE(run.settle());
    // The counter is static and keeps growing from test to test, so only the difference counts.
    const int controllers = TestLevel::created;
    run.ui().AddCoinsAmount(40);  // paid in the level: stored at once, kept through the quit below

    run.game().ReloadCurrentLevel();
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(TestLevel::created, controllers + 1);  // a fresh controller
    EXPECT_EQ(run.activeBuildIndex(), 2);
    EXPECT_EQ(run.game().currentLevelIndex(), 2);
    EXPECT_TRUE(run.game().levelSecondTime);
    EXPECT_TRUE(run.game().skipLevelButton->activeSelf());
    EXPECT_EQ(run.game().wallet().coins(), 40);  // the replay does not take the totals back
    // Nothing is left waiting to be written once the replay is up, so the values below do not hang
    // on a later save.
    EXPECT_EQ(run.store().pendingCount(), 0);
    EXPECT_EQ(run.store().getInt("coinCollected"), 40);
    EXPECT_EQ(run.store().getInt("levelIndex"), 2);
  }
  FlowWorld again({.levelScenes = 2, .dataDir = dir.path.string()});
  again.launch();
  EXPECT_EQ(again.game().currentLevelIndex(), 2);
  EXPECT_EQ(again.activeBuildIndex(), 2);
  EXPECT_EQ(again.game().wallet().coins(), 40);
  EXPECT_EQ(again.ui().coins(), 40);
}

// The test never asks for a save itself. The level change has to put the level, coins and money on
// disk for the second world to find.
TEST(GameManagerTest, RestartResumesWhereTheLevelChangeLeft) {
  TempDir dir;
  {
    FlowWorld run({.levelScenes = 3, .dataDir = dir.path.string()});
    run.launch();
    run.ui().AddCoinsAmount(20);
    run.ui().IncreaseScoreAndSlider(150, 1.0f);
    run.game().LoadNextLevel();
    ASSERT_TRUE(run.settle());
  }
  FlowWorld again({.levelScenes = 3, .dataDir = dir.path.string()});
  again.launch();
  EXPECT_EQ(again.game().currentLevelIndex(), 2);
  EXPECT_EQ(again.activeBuildIndex(), 2);
  EXPECT_EQ(again.game().wallet().coins(), 20);
  EXPECT_EQ(again.game().wallet().money(), 150);
  EXPECT_EQ(again.ui().coins(), 20);
}

TEST(GameManagerTest, ABuildWithoutLevelsNeverSticksLoading) {
  LogCapture log;
  FlowWorld run({.levelScenes = 0});
  // launch() is not used because settle() waits for a level controller, which never appears here,
  // and would run through all its frames.
  run.world().scenes().loadSceneNow(0);
  run.step(5);
  EXPECT_TRUE(log.has(LogItem::LevelIndexNoLevelScenes));
  run.game().LoadNextLevel();
  run.step(5);
  EXPECT_FALSE(run.game().isLoadingScene);
  run.game().LoadPreviousLevel();
  run.step(5);
  EXPECT_FALSE(run.game().isLoadingScene);
  // The replay is refused under its own log item, which is why the count below stays at three for
  // four attempts.
  run.game().ReloadCurrentLevel();
  EXPECT_FALSE(run.game().isLoadingScene);
  EXPECT_EQ(log.count(LogItem::LevelIndexNoLevelScenes), 3);  // the launch, the next, the previous
  EXPECT_TRUE(log.has(LogItem::ReplayRefused));
  EXPECT_EQ(run.game().currentLevelIndex(), 1);
}

TEST(GameManagerTest, PreviousFromTheMainSceneKeepsTheLevel) {
  FlowWorld run({.levelScenes = 2});
  run.launch();
  // Make the main scene active, as after a level that failed to come up.
  run.world().scenes().setActiveScene(run.world().scenes().getByBuildIndex(0)->handle);
  LogCapture log;
  // The active scene is now index 0, which is no level, so there is no level to step back from.
  // The request has to leave the scene to load, the level number and the store as they were.
  run.game().LoadPreviousLevel();
  run.step(5);
  EXPECT_TRUE(log.has(LogItem::LevelIndexStepOutsideLevels));
  EXPECT_FALSE(run.game().isLoadingScene);
  EXPECT_EQ(run.game().sceneToLoad, 1);
  EXPECT_NE(run.world().scenes().getByBuildIndex(1), nullptr);  // the level is still up
  EXPECT_EQ(run.game().currentLevelIndex(), 1);
  EXPECT_EQ(run.store().pendingCount(), 0);
}

// A level change and a replay both replace the controller. The old one has to give up the
// registration before the new one takes it, or the singleton error would be logged.
TEST(GameManagerTest, NewLevelRegistersWithoutTheSingletonError) {
  LogCapture log;
  FlowWorld run({.levelScenes = 2});
  run.launch();
  run.game().LoadNextLevel();
  ASSERT_TRUE(run.settle());
  run.game().ReloadCurrentLevel();
  ASSERT_TRUE(run.settle());
  // This check must stay ahead of the second controller below, which puts the same item into this
  // capture on purpose.
  EXPECT_FALSE(log.has(LogItem::LevelManagerSingleton));

  // A second controller in the same scene is refused and the first stays registered.
  LevelManager* first = LevelManager::instance.get();
  run.world().createObject("Extra").addComponent<TestLevel>();
  EXPECT_TRUE(log.has(LogItem::LevelManagerSingleton));
  EXPECT_EQ(LevelManager::instance.get(), first);
}

TEST(GameManagerTest, ChestScreenPausesAndResumesTheLevel) {
  FlowWorld run({.levelScenes = 2});
  run.launch();
  // Play is started first so that isPlaying can show whether the chest screen itself stops the
  // level. TestLevel only counts the pause and leaves the flag alone.
  run.level()->StartLevelPlaying();
  TraceRecorder trace;
  run.game().ShowChests();
  EXPECT_TRUE(run.game().chestsActive);
  EXPECT_TRUE(run.game().chestsHolder->activeSelf());
  EXPECT_TRUE(run.ui().chestShown);
  EXPECT_EQ(run.level()->pauses, 1);
  EXPECT_TRUE(run.level()->isPlaying);  // a level that does not stop itself keeps running
  EXPECT_EQ(trace.soundNames(), std::vector<std::string>{"chest"});
  run.game().SelectingChestsDone();
  EXPECT_FALSE(run.game().chestsActive);
  EXPECT_FALSE(run.game().chestsHolder->activeSelf());
  EXPECT_EQ(run.level()->resumes, 1);
}

TEST(GameManagerTest, UsesOfAnAbsentLevelAreSkipped) {
  FlowWorld run({.levelScenes = 2});
  run.launch();
  // The start panel is opened while the old level is still up, so that it is waiting for a tap
  // when the controller disappears.
  run.ui().StartCounterTimeThenPlay("Tap");
  run.game().LoadNextLevel();
  // Between the unload of the old level and the load of the new one.
  for (int i = 0; i < 10 && LevelManager::instance; ++i) run.step();
  // The calls below only mean something while no controller is registered, so the test stops here
  // if the gap was missed.
  ASSERT_EQ(LevelManager::instance.get(), nullptr);
  LogCapture log;
  run.game().ShowChests();
  run.game().SelectingChestsDone();
  run.ui().AddLive();
  run.ui().OnLoseLevel();
  run.world().input().pushTouch(0, platform::TouchPhase::Began, {540.0f, 960.0f});
  run.step();  // the start panel's tap, before the next level has come up
  // The chest screen's pause and resume, the life, the loss and the start panel's start: each skipped once.
  EXPECT_EQ(log.count(LogItem::NoLevelController), 5);
  // The skipped calls must not disturb the load in progress: the next level still comes up and
  // counts as level 2.
  ASSERT_TRUE(run.settle());
  EXPECT_EQ(run.game().currentLevelIndex(), 2);
}

TEST(GameManagerTest, ASecondGameManagerRemovesItself) {
  FlowWorld run({.levelScenes = 1});
  run.launch();
  GameManager* first = &run.game();
  platform::Object& extra = run.world().createObject("GameManager2");
  extra.addComponent<GameManager>();
  // A few frames pass so that a second launch, if the extra manager started one, would show in the
  // scene count.
  run.step(3);
  EXPECT_EQ(GameManager::instance.get(), first);
  EXPECT_EQ(run.world().findComponents<GameManager>().size(), 1u);
  EXPECT_EQ(run.world().scenes().loadedSceneCount(), 2);  // no second launch
}

TEST(GameManagerTest, TestModeLoadsTheNextSceneAloneAndStoresNothing) {
  FlowWorld run({.levelScenes = 2});
  run.world().scenes().loadSceneNow(0);
  // The flag is set after the main scene has made the game manager but before the first frame.
  // launch() would leave no room for this, since it starts stepping at once.
  run.game().testMode = true;
  run.step(5);
  EXPECT_EQ(run.activeBuildIndex(), 1);
  EXPECT_EQ(run.world().scenes().getByBuildIndex(0), nullptr);  // loaded as the only scene
  EXPECT_TRUE(GameManager::instance);                           // the singletons survive
  run.game().LoadNextSceneTest();
  run.step(5);
  EXPECT_EQ(run.activeBuildIndex(), 2);
  // Loading the current scene again stays on index 2, whereas the call before it moved from 1 to
  // 2.
  run.game().LoadCurrentScene();
  run.step(5);
  EXPECT_EQ(run.activeBuildIndex(), 2);
  EXPECT_FALSE(run.store().hasKey("levelIndex"));
  EXPECT_EQ(run.store().pendingCount(), 0);
}

TEST(GameManagerTest, StartPanelStartsPlayOnTheFirstTap) {
  FlowWorld run({.levelScenes = 1});
  run.launch();
  run.ui().StartCounterTimeThenPlay("Move Car to Finish Line");
  // Frames alone do not start the level; it is the touch after them that does.
  run.step(3);
  EXPECT_FALSE(run.level()->isPlaying);
  run.world().input().pushTouch(0, platform::TouchPhase::Began, {540.0f, 960.0f});
  run.step();
  EXPECT_TRUE(run.level()->isPlaying);
  EXPECT_FALSE(run.ui().startPanelShown);
}

TEST(GameManagerTest, DifficultyFollowsTheLevelNumber) {
  FlowWorld run({.levelScenes = 20});
  // The difficulty rises between these two levels: 41 still gives 2, and 42 gives 3.
  run.store().setInt("levelIndex", 41);
  run.launch();
  EXPECT_EQ(run.game().GetDifficultyLevel(), 2);
  run.game().LoadNextLevel();
  ASSERT_TRUE(run.settle());
  EXPECT_EQ(run.game().GetDifficultyLevel(), 3);
}

// Seeds whose launch does and does not schedule the key (a draw below 0.7).
TEST(GameManagerTest, FlyingKeyIsScheduledOnlyWhereTheLevelAllowsIt) {
  int shown = 0;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // Each seed is run with the level allowing the key and forbidding it, so a key that must not
    // be scheduled is also tried on the seeds that would schedule one.
    for (const bool keyFlying : {true, false}) {
      FlowWorld run({.levelScenes = 2, .seed = seed, .keyFlying = keyFlying});
      run.launch();
      const bool scheduled = static_cast<bool>(run.game().showKeyRoutine);
      if (!keyFlying) {
        EXPECT_FALSE(scheduled) << "seed " << seed;
      }
      run.step(5 * 60);
      EXPECT_FALSE(run.key().object().activeSelf()) << "shown before 6 s, seed " << seed;
      // With the 300 frames above this makes 730, a little over 12 s, by which time a scheduled
      // key must have appeared.
      run.step(7 * 60 + 10);
      EXPECT_EQ(run.key().object().activeSelf(), scheduled) << "seed " << seed;
      shown += scheduled ? 1 : 0;
    }
  }
  // Only the 12 runs that allow the key can add to the count. Both outcomes have to occur among
  // them, or the comparison above would have tested just one.
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 12);
}

TEST(GameManagerTest, PendingKeyNeverShowsAfterAWinOrALoss) {
  for (const bool won : {true, false}) {
    uint64_t seed = 1;
    // Looks for a seed whose launch schedules the key, since the test is empty without a pending
    // one. The same seed repeats the draw in the real run. Each probe is destroyed before the next
    // world is made, as the managers register in shared static instances.
    for (;; ++seed) {
      FlowWorld probe({.levelScenes = 2, .seed = seed});
      probe.launch();
      if (probe.game().showKeyRoutine) break;
    }
    FlowWorld run({.levelScenes = 2, .seed = seed});
    run.launch();
    ASSERT_TRUE(run.game().showKeyRoutine);
    if (won) {
      run.ui().ShowWinPanel();
    } else {
      run.ui().OnLoseLevel();
    }
    // 13 s is longer than the 730 frames in which the test above sees a scheduled key appear, so a
    // key still hidden here was really called off.
    run.step(13 * 60);
    EXPECT_FALSE(run.key().object().activeSelf()) << (won ? "win" : "loss");
  }
}

}  // namespace
