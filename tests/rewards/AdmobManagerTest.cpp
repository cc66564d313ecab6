/*
 * Drives the ad manager through simulated ads inside a whole game world and checks what reaches
 * the ad service, the log, the trace and the game. A test builds its own RewardsWorld and calls
 * launch() first, which loads a scene and waits for the first ads. Time passes only when the test
 * steps the world, so the waits are matched to the simulated ad's length: a state is read while
 * the ad plays and again after it has closed. Rewards are observed where they land: in the spy
 * chest screen, the level, the fake HUD and the level index.
 */
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "core/LogItems.h"
#include "platform/audio/AudioSystem.h"
#include "platform/services/ads/AdSimulator.h"
#include "platform/store/StoreSystem.h"
#include "rewards/wheel/WheelRewardHooks.h"

using rewardtest::RewardsWorld;

namespace {

// Matches whole strings, so an entry that merely contains the word is not counted.
int count(const std::vector<std::string>& whats, const std::string& what) {
  int n = 0;
  for (const std::string& w : whats) n += w == what ? 1 : 0;
  return n;
}

// A chest screen stand-in that counts what the game manager forwards to it.
class SpyChests : public ChestsController {
  PRECINCT_COMPONENT(SpyChests)
 public:
  // Read directly by the test; a second earned event shows up here as 2.
  int moreKeys = 0, gold = 0;
  void WatchVideoCallBack() override { ++moreKeys; }
  void OpenGoldChest() override { ++gold; }
};

}  // namespace

TEST(AdmobManagerTest, StartupLoadsBothFormatsAndShowsTheBanner) {
  RewardsWorld w;
  w.launch();
  // Exactly one, not at least one: a repeated request during startup would fail here.
  EXPECT_EQ(count(w.adWhats("interstitial"), "load"), 1);
  EXPECT_EQ(count(w.adWhats("rewarded"), "load"), 1);
  EXPECT_EQ(count(w.adWhats("banner"), "show"), 1);
  EXPECT_TRUE(w.ads().CheckRewardVideoLoaded());
  EXPECT_EQ(w.ads().videoUnitID(), w.adService().settings().rewardedUnit);
}

TEST(AdmobManagerTest, InterstitialCadence) {
  // Each row: levelsToPlayAD, then per call of CheckToPlayAD what reaches the service
  // ("-" nothing, "show", "load" when none is loaded), with every shown ad left to close in between.
  struct Case {
    int levelsToPlayAD;
    std::vector<std::string> calls;
  };
  // With levelsToPlayAD at 3, calls 1 to 3 are only counted and call 4 is a try that shows the ad
  // loaded during launch(). Calls 5 to 7 are counted again, and call 8 finds nothing loaded. With
  // 0 each call is a try: show, load, then show again because the load filled during the wait.
  const std::vector<Case> cases = {
      // The shown interstitial is not reloaded on close: call 8 only starts a load.
      {3, {"-", "-", "-", "show", "-", "-", "-", "load"}},
      {0, {"show", "load", "show"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelsToPlayAD);
    RewardsWorld w;
    w.launch();
    w.ads().levelsToPlayAD = c.levelsToPlayAD;
    for (size_t i = 0; i < c.calls.size(); ++i) {
      SCOPED_TRACE(i + 1);
      const auto before = w.adWhats("interstitial");
      w.ads().CheckToPlayAD();
      const auto after = w.adWhats("interstitial");
      // The trace keeps growing over the row, so only the difference across this one call tells
      // what it caused. If both counts rose, "load" would win and a row expecting "show" would
      // fail.
      std::string reached = "-";
      if (count(after, "show") > count(before, "show")) reached = "show";
      if (count(after, "load") > count(before, "load")) reached = "load";
      EXPECT_EQ(reached, c.calls[i]);
      w.seconds(4.0f);  // a shown interstitial plays 3 s; a load fills in 1 s
    }
    EXPECT_EQ(w.ads().levelCount, 0);  // the last call of each row was a try
  }
}

TEST(AdmobManagerTest, RewardedShowWithNothingLoadedStartsALoadAndShowsNothing) {
  // With a fill rate of 0 launch() never sees a loaded ad and runs through its full 600 frames.
  RewardsWorld w(rewardtest::simulated({{"fillRate", 0.0}}));
  w.launch();
  // Differs from the type requested below, so the later check can tell whether a show that failed
  // overwrote the pending reward.
  w.ads().rewardType = RewardType::goldChest;
  ASSERT_FALSE(w.ads().CheckRewardVideoLoaded());
  const int loads = count(w.adWhats("rewarded"), "load");
  w.ads().ShowRewardedVideo(RewardType::live);
  w.seconds(2.0f);
  EXPECT_EQ(count(w.adWhats("rewarded"), "show"), 0);
  EXPECT_EQ(count(w.adWhats("rewarded"), "load"), loads + 1);
  EXPECT_EQ(w.ads().rewardType, RewardType::goldChest);
  EXPECT_EQ(w.count("reward_granted"), 0);
  EXPECT_EQ(w.world().time().timeScale, 1.0f);
  EXPECT_TRUE(w.log.has(LogItem::RewardedAdFailedToLoad));
}

TEST(AdmobManagerTest, EachRewardTypeGrantsOncePerEarnedEvent) {
  struct Case {
    RewardType type;
    const char* name;
  };
  const std::vector<Case> cases = {{RewardType::keys, "keys"},
                                   {RewardType::loseLevel, "loseLevel"},
                                   {RewardType::goldChest, "goldChest"},
                                   {RewardType::live, "live"},
                                   {RewardType::doublecoins, "doublecoins"},
                                   {RewardType::doubleWheelCoin, "doubleWheelCoin"}};
  for (const Case& c : cases) {
    for (int events : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(events));
      RewardsWorld w;
      w.launch();
      platform::Object& spyObject = w.world().createObject("SpyChests");
      spyObject.markSurviveSceneChange();  // a passed level unloads the scene it was made in
      SpyChests& spy = spyObject.addComponent<SpyChests>();
      // Takes the place of the real chest screen, so the keys and goldChest rewards end in the
      // spy's counters.
      w.game().chestsManager = &spy;
      const int level = w.game().currentLevelIndex();
      const int losses = w.level()->currentLosses;
      if (events == 1) {
        // A real video: opening, earned, closed.
        w.ads().ShowRewardedVideo(c.type);
        w.seconds(6.0f);
      } else {
        // The service reporting twice for one video pays twice.
        w.ads().ShowRewardedVideo(c.type);
        // Comes while the video is still running; the video's own earned event follows within the
        // next 6 s and makes two.
        w.ads().HandleUserEarnedReward({"reward", 1.0});
        w.seconds(6.0f);
      }
      w.seconds(1.0f);
      const auto granted = w.trace.named("reward_granted");
      ASSERT_EQ(static_cast<int>(granted.size()), events);
      // Only the first entry's name is compared; the effect counters below cover the second.
      EXPECT_EQ(granted[0]["type"], c.name);
      const int keys = c.type == RewardType::keys ? events : 0;
      const int gold = c.type == RewardType::goldChest ? events : 0;
      EXPECT_EQ(spy.moreKeys, keys);
      EXPECT_EQ(spy.gold, gold);
      // A life is paid by lowering currentLosses, so the start value minus the later one is the
      // number of lives: going from 3 to 1 would give 2.
      EXPECT_EQ(losses - w.level()->currentLosses, c.type == RewardType::live ? events : 0);
      EXPECT_EQ(w.hud.doubleCoins, c.type == RewardType::doublecoins ? events : 0);
      EXPECT_EQ(w.hud.wheelDoubles, c.type == RewardType::doubleWheelCoin ? events : 0);
      EXPECT_EQ(w.game().currentLevelIndex() - level, c.type == RewardType::loseLevel ? events : 0);
    }
  }
}

TEST(AdmobManagerTest, VideoStopsTheGameAndGivesBackClockAndSoundAsTheyWere) {
  struct Case {
    const char* name;
    float volumeBefore;  // 0: the player switched the sound off
    float timeScaleBefore;
    const char* outcome;
    bool rewarded;
  };
  const std::vector<Case> cases = {
      {"sound on, played out", 1.0f, 1.0f, "complete", true},
      {"sound off, played out", 0.0f, 1.0f, "complete", true},
      {"slow motion, closed early", 1.0f, 0.5f, "closeEarly", false},
      {"hanging ad taken down", 0.0f, 0.5f, "hang", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The watchdog is set to 8 s so that the hanging ad is taken down within the 10.5 s a case
    // runs.
    RewardsWorld w(rewardtest::simulated({{"outcome", c.outcome}}, {{"watchdogSeconds", 8.0}}));
    w.launch();
    w.world().system<platform::AudioSystem>()->setMasterVolume(c.volumeBefore);
    w.world().time().timeScale = c.timeScaleBefore;
    w.ads().ShowRewardedVideo(RewardType::live);
    w.seconds(0.5f);
    EXPECT_EQ(w.masterVolume(), 0.0f);
    // The ad still has to reach its end under a time scale of 0, so its timing cannot hang on
    // scaled game time; otherwise the restore below would never come.
    EXPECT_EQ(w.world().time().timeScale, 0.0f);
    w.seconds(10.0f);
    // Both values return to what they were before the ad, not to 1: a muted player stays muted and
    // slow motion goes on at 0.5.
    EXPECT_EQ(w.masterVolume(), c.volumeBefore);
    EXPECT_EQ(w.world().time().timeScale, c.timeScaleBefore);
    EXPECT_EQ(w.count("reward_granted"), c.rewarded ? 1 : 0);
    EXPECT_EQ(w.log.count(LogItem::RewardedAdOpening), 1);
    EXPECT_EQ(w.log.count(LogItem::RewardedAdClosed), 1);
    // Every closed video adds 10 to "rounds", earned or not, and a fresh video starts loading.
    EXPECT_EQ(w.world().system<platform::StoreSystem>()->store().getInt("rounds"), 10);
    EXPECT_EQ(count(w.adWhats("rewarded"), "load"), 2);
  }
}

TEST(AdmobManagerTest, InterstitialSilencesTheGameButKeepsItsClock) {
  RewardsWorld w;
  w.launch();
  // Starting from silence gives the last check its point: going back to full volume instead of the
  // former value would fail it.
  w.world().system<platform::AudioSystem>()->setMasterVolume(0.0f);
  w.ads().levelsToPlayAD = 0;
  w.ads().CheckToPlayAD();
  w.seconds(1.0f);
  EXPECT_EQ(w.world().time().timeScale, 1.0f);
  EXPECT_EQ(w.log.count(LogItem::AdOpened), 1);
  // Together with the second above this makes 4 s, past the 3 s an interstitial plays.
  w.seconds(3.0f);
  EXPECT_EQ(w.log.count(LogItem::AdClosed), 1);
  EXPECT_EQ(w.masterVolume(), 0.0f);
}

TEST(AdmobManagerTest, EarnedLineWritesAmountAndTypeWithoutSeparator) {
  RewardsWorld w;
  w.launch();
  w.ads().rewardType = RewardType::doublecoins;
  // The line's own wording is what this case is about, so it is checked as written.
  w.ads().HandleUserEarnedReward({"coins", 2.5});
  // The amount is written in its shortest form: 2.5 stays 2.5, while 1.0 below becomes 1.
  EXPECT_TRUE(w.log.contains("HandleRewardedAdRewarded event received for 2.5coins"));
  w.ads().HandleUserEarnedReward({"reward", 1.0});
  EXPECT_TRUE(w.log.contains("HandleRewardedAdRewarded event received for 1reward"));
  EXPECT_EQ(w.log.count(LogItem::RewardedAdRewarded), 2);
}

TEST(AdmobManagerTest, SecondManagerLogsAndLeavesTheFirstRegistered) {
  RewardsWorld w;
  w.launch();
  AdmobManager* first = AdmobManager::instance.get();
  // The second manager must notice the first by the time addComponent returns, since no frame is
  // stepped before the checks.
  w.world().createObject("AdmobManager2").addComponent<AdmobManager>();
  EXPECT_EQ(AdmobManager::instance.get(), first);
  EXPECT_TRUE(w.log.has(LogItem::AdsSingleton));
}

TEST(AdmobManagerTest, WheelDoublingVideoGoesThroughTheManager) {
  RewardsWorld w;
  w.launch();
  WheelRewardHooks& wheel = wheelRewardHooks();
  // Stops the test when either hook is unset, since both are called below.
  ASSERT_TRUE(wheel.CheckRewardVideoLoaded && wheel.ShowDoubleWheelCoinVideo);
  EXPECT_TRUE(wheel.CheckRewardVideoLoaded());
  wheel.ShowDoubleWheelCoinVideo();
  // The type is set by the request itself, before a frame runs; the reward comes with the video's
  // earned event during the next 6 s.
  EXPECT_EQ(w.ads().rewardType, RewardType::doubleWheelCoin);
  w.seconds(6.0f);
  EXPECT_EQ(w.hud.wheelDoubles, 1);
}
