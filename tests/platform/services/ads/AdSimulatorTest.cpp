// The simulator on its own: seeded fills, scripted requests, and what it puts on screen.
#include <gtest/gtest.h>

#include "AdTestWorld.h"

using namespace platform;

namespace {

// Runs the simulator without a world or an ad system and turns 32 load requests into a string of L
// and F. With no fill delay each request is settled by the one tick after it, so position i in the
// string is the result of request i. The queue is declared before the simulator, which reports
// into it, and so outlives it.
std::string fillPattern(uint64_t seed) {
  AdEventQueue queue;
  AdSimulatorDef def;
  def.seed = seed;
  def.fillRate = 0.5f;
  def.fillDelaySeconds = 0.0f;
  AdSimulator sim(def, queue);
  Input input;
  std::string pattern;
  for (int i = 0; i < 32; ++i) {
    sim.load(AdFormat::Rewarded, "unit", AdBannerPosition::Bottom);
    sim.tick(1.0f / 60.0f, input);
    for (const AdEvent& e : queue.takeAll()) pattern += e.type == AdEventType::Loaded ? 'L' : 'F';
  }
  return pattern;
}

TEST(AdSimulator, FillsRepeatForASeed) {
  const std::string a = fillPattern(11);
  // Exactly one result per request: a lost or doubled event would change the length.
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a, fillPattern(11));
  EXPECT_NE(a, fillPattern(12));
  // Both letters must occur, otherwise a simulator that ignored the fill rate could still pass the
  // comparison of equal seeds.
  EXPECT_NE(a.find('L'), std::string::npos);
  EXPECT_NE(a.find('F'), std::string::npos);
}

TEST(AdSimulator, WholeRunsTraceTheSameForTheSameSeed) {
  auto run = [] {
    // Each round lasts 6 seconds: the fill takes 0.25 of the first 0.5, and a 5 second ad ends
    // within the remaining 5.5. So every round starts with nothing on screen and nothing loading.
    AdTestWorld t(nlohmann::json{{"ads", {{"simulator", {{"fillRate", 0.5}, {"fillDelay", 0.25}}}}}});
    for (int i = 0; i < 12; ++i) {
      t.ads->loadRewarded();
      t.seconds(0.5);
      t.ads->showRewarded();
      t.seconds(5.5);
    }
    std::string dump;
    for (const auto& l : t.adTrace()) dump += l.dump() + "\n";
    return dump;
  };
  const std::string first = run();
  // The quotes around the value matter: they keep "show_failed" from matching.
  EXPECT_NE(first.find("\"what\":\"failed\""), std::string::npos);
  EXPECT_NE(first.find("\"what\":\"earned\""), std::string::npos);
  // The second run builds a new world, which restarts the global trace clock, so the whole text
  // can be compared and not just the order of events.
  EXPECT_EQ(first, run());
}

TEST(AdSimulator, ScriptedRequestsOverrideTheSettingsInOrder) {
  AdTestWorld t;
  // Scripts queue up per format and each load takes the next one. Fields left out keep their usual
  // values, so this failure still arrives after the default one second.
  t.sim().scriptNext(AdFormat::Rewarded, {.fill = false, .failMessage = "Scripted no fill"});
  t.sim().scriptNext(AdFormat::Rewarded, {.delaySeconds = 3.0f, .outcome = AdOutcome::Fail});
  t.ads->loadRewarded();
  t.seconds(1.0);
  ASSERT_EQ(t.seen.back().what, "rewarded:failed");
  EXPECT_EQ(t.seen.back().message, "Scripted no fill");
  t.ads->loadRewarded();
  // The scripted delay is 3 seconds, so the ad is missing at 2.9 and there at 3.1.
  t.seconds(2.9);
  EXPECT_FALSE(t.ads->isRewardedLoaded());
  t.seconds(0.2);
  EXPECT_TRUE(t.ads->isRewardedLoaded());
  // The Fail outcome affects the show and not the load: the ad fills normally, then reports
  // show_failed without ever opening.
  t.ads->showRewarded();
  t.frames(1);
  EXPECT_EQ(t.seen.back().what, "rewarded:show_failed");
  EXPECT_EQ(t.seen.back().message, "The ad could not be shown");
  EXPECT_FALSE(t.ads->isShowing());
  EXPECT_EQ(t.find("rewarded:opening"), nullptr);
}

TEST(AdSimulator, ANewLoadReplacesOneInFlight) {
  AdTestWorld t;
  t.ads->loadInterstitial();
  t.seconds(0.5);
  t.ads->loadInterstitial();
  // The first request would have filled at 1.0 and the second is due at 1.5. Nothing has arrived
  // at 1.4, and at 1.6 there is a single event, so the first request is gone and did not just come
  // late.
  t.seconds(0.9);
  EXPECT_TRUE(t.seen.empty());
  t.seconds(0.2);
  EXPECT_EQ(t.whats(), (std::vector<std::string>{"interstitial:loaded"}));
}

TEST(AdSimulator, OverlayDescribesTheCountdownAndTheBanner) {
  AdTestWorld t(nlohmann::json{{"ads", {{"simulator", {{"outcome", "interactive"}}}}}});
  t.ads->loadBanner();
  t.ads->showBanner();  // before it has loaded: appears when it does
  t.ads->loadRewarded();
  t.frames(1);
  EXPECT_FALSE(t.sim().overlay().bannerVisible);
  t.seconds(1.0);
  AdOverlayState o = t.sim().overlay();
  EXPECT_TRUE(o.bannerVisible);
  // y grows upwards, so a bottom banner starts at 0.
  EXPECT_EQ(o.banner.y, 0.0f);
  EXPECT_EQ(o.banner.width, 1080.0f);
  EXPECT_GT(o.banner.height, 0.0f);
  EXPECT_FALSE(o.showing);

  t.ads->showRewarded();
  t.seconds(2.0);
  o = t.sim().overlay();
  EXPECT_TRUE(o.showing);
  EXPECT_EQ(o.format, AdFormat::Rewarded);
  // 5 seconds minus 2. The time is summed over 120 float steps, hence the tolerance.
  EXPECT_NEAR(o.secondsLeft, 3.0f, 1e-3f);
  EXPECT_TRUE(o.closable);
  // The close button sits inside the screen, top right.
  EXPECT_GT(o.closeButton.x, 540.0f);
  EXPECT_GT(o.closeButton.y, 960.0f);
  EXPECT_LE(o.closeButton.x + o.closeButton.width, 1080.0f);
  EXPECT_LE(o.closeButton.y + o.closeButton.height, 1920.0f);
  // A touch elsewhere on the ad neither closes it nor reaches the game below.
  t.world.input().pushTouch(0, TouchPhase::Began, {540.0f, 960.0f});
  t.world.input().pushTouch(0, TouchPhase::Ended, {540.0f, 960.0f});
  t.frames(1);
  // The ad takes the touch out of the input, so game code reading touches in this frame sees none.
  EXPECT_EQ(t.world.input().touchCount(), 0);
  t.seconds(4.0);
  o = t.sim().overlay();
  EXPECT_TRUE(o.showing);
  // More than 6 seconds have passed in a 5 second ad: the countdown stops at zero and does not go
  // negative.
  EXPECT_EQ(o.secondsLeft, 0.0f);
  EXPECT_TRUE(o.rewardEarned);

  t.ads->hideBanner();
  // No frame is stepped in between: hiding shows in the overlay state at once, while failures such
  // as the one below arrive as events in a later frame.
  EXPECT_FALSE(t.sim().overlay().bannerVisible);
  // Destroying also drops the loaded ad, so unlike a hidden banner it cannot be shown again
  // without a new load.
  t.ads->destroyBanner();
  t.ads->showBanner();
  t.frames(1);
  EXPECT_EQ(t.seen.back().what, "banner:show_failed");
}

TEST(AdSimulator, TopBannerSitsAtTheTop) {
  AdTestWorld t;
  t.ads->loadBanner(AdBannerPosition::Top);
  t.ads->showBanner();
  t.seconds(1.0);
  const AdOverlayState o = t.sim().overlay();
  ASSERT_TRUE(o.bannerVisible);
  // With y growing upwards, the upper edge of the strip meets the top of the 1920 high screen.
  EXPECT_EQ(o.banner.y + o.banner.height, 1920.0f);
}

}  // namespace
