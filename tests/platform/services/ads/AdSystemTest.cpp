// The ad system as the game sees it: what arrives, in which order, when, and what happens when it does not.
#include <gtest/gtest.h>

#include <thread>

#include "AdTestWorld.h"
#include "platform/runtime/EngineLogItems.h"

using namespace platform;
using Strings = std::vector<std::string>;

namespace {

TEST(AdSystem, EachFormatLoadsAfterTheFillDelay) {
  AdTestWorld t(nlohmann::json{{"ads", {{"simulator", {{"fillDelay", 0.5}}}}}});
  t.ads->loadBanner();
  t.ads->loadInterstitial();
  t.ads->loadRewarded();
  // Half a second is 30 frames. One frame short of that nothing may have arrived; frame 30 then
  // delivers all three, in the order they were requested.
  t.frames(29);
  EXPECT_TRUE(t.seen.empty());
  EXPECT_FALSE(t.ads->isRewardedLoaded());
  t.frames(1);
  EXPECT_EQ(t.whats(), (Strings{"banner:loaded", "interstitial:loaded", "rewarded:loaded"}));
  EXPECT_EQ(t.seen[0].frame, 30);
  EXPECT_TRUE(t.ads->isBannerLoaded());
  EXPECT_TRUE(t.ads->isInterstitialLoaded());
  EXPECT_TRUE(t.ads->isRewardedLoaded());
}

TEST(AdSystem, LoadFailuresCarryTheirMessage) {
  // Three causes of failure that must look alike to the game: the same events for every format,
  // differing only in the message.
  struct Case {
    const char* name;
    nlohmann::json settings;
    std::string message;
  } cases[] = {
      {"no fill", {{"ads", {{"simulator", {{"fillRate", 0}}}}}}, "No fill"},
      {"own message",
       {{"ads", {{"simulator", {{"fillRate", 0}, {"failMessage", "Network error"}}}}}},
       "Network error"},
      {"switched off", {{"ads", {{"enabled", false}}}}, "Ads are disabled (ads.enabled is false)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdTestWorld t(c.settings);
    t.ads->loadBanner();
    t.ads->loadInterstitial();
    t.ads->loadRewarded();
    // Long enough for the default fill delay, so the simulated failures have arrived too.
    t.seconds(1.0);
    ASSERT_EQ(t.whats(), (Strings{"banner:failed", "interstitial:failed", "rewarded:failed"}));
    for (const auto& s : t.seen) EXPECT_EQ(s.message, c.message);
    EXPECT_FALSE(t.ads->isRewardedLoaded());
    t.ads->showRewarded();  // nothing loaded: no crash, one clear failure
    t.frames(1);
    EXPECT_EQ(t.seen.back().what, "rewarded:show_failed");
    EXPECT_FALSE(t.ads->isShowing());
  }
}

TEST(AdSystem, ShowWithoutALoadedAdOnlyFails) {
  AdTestWorld t;
  t.ads->showRewarded();
  t.ads->showInterstitial();
  t.ads->showBanner();
  EXPECT_TRUE(t.seen.empty()) << "never inside the call";
  t.seconds(2.0);
  // Failures keep the order of the calls, and two seconds of stepping add no repeats.
  EXPECT_EQ(t.whats(), (Strings{"rewarded:show_failed", "interstitial:show_failed", "banner:show_failed"}));
  EXPECT_EQ(t.seen[0].message, "No rewarded ad is loaded");
  EXPECT_EQ(t.seen[1].message, "No interstitial ad is loaded");
  EXPECT_FALSE(t.ads->isShowing());

  // A load still in flight is not loaded either.
  t.ads->loadRewarded();
  // The request is not remembered: it fails although the load completes within the second stepped
  // below, and the ad does not open by itself afterwards.
  t.ads->showRewarded();
  t.seconds(1.0);
  EXPECT_EQ(t.find("rewarded:opening"), nullptr);
}

TEST(AdSystem, RewardedVideoPlaysOutOnUnscaledTimeThenEarnsThenCloses) {
  AdTestWorld t;
  AdReward reward;
  long long openedAt = 0;
  AdHandlers h;
  // The handlers capture locals by reference and are called from inside the stepping, so those
  // locals have to live until the last frame has run.
  h.opening = [&] {
    openedAt = t.world.time().frameCount;
    t.world.time().timeScale = 0.0f;  // the game stands still while the video plays
  };
  h.earned = [&](const AdReward& r) { reward = r; };
  h.closed = [&] { t.world.time().timeScale = 1.0f; };
  // Listeners add up: the recorder in AdTestWorld keeps receiving the same events next to these
  // handlers.
  t.ads->addListener(AdFormat::Rewarded, h);
  t.ads->loadRewarded();
  t.seconds(1.0);
  t.ads->showRewarded();
  EXPECT_TRUE(t.ads->isShowing());
  EXPECT_FALSE(t.ads->isRewardedLoaded()) << "a shown video is used up";
  // Stepping goes on at a time scale of zero from the opening onwards. If the ad ran on scaled
  // time it would stand still here and never close.
  t.seconds(6.0);
  EXPECT_EQ(t.whats(),
            (Strings{"rewarded:loaded", "rewarded:opening", "rewarded:earned", "rewarded:closed"}));
  // The frame that delivers the opening already counts as the first of the 300 the ad lasts.
  // Opened in frame 61, it closes in frame 360, a difference of 299.
  EXPECT_EQ(t.find("rewarded:closed")->frame - openedAt, 5 * 60 - 1);
  EXPECT_EQ(reward.type, "reward");
  EXPECT_EQ(reward.amount, 1.0);
  EXPECT_FALSE(t.ads->isShowing());
  EXPECT_EQ(t.world.time().timeScale, 1.0f);
}

TEST(AdSystem, InterstitialPlaysThreeSecondsWithoutAReward) {
  AdTestWorld t;
  t.ads->loadInterstitial();
  t.seconds(1.0);
  t.ads->showInterstitial();
  t.seconds(2.9);
  EXPECT_EQ(t.find("interstitial:closed"), nullptr);
  t.seconds(0.2);
  // The exact list also rules out an earned event for this format.
  EXPECT_EQ(t.whats(), (Strings{"interstitial:loaded", "interstitial:opening", "interstitial:closed"}));
}

TEST(AdSystem, ClosingEarlyForfeitsTheReward) {
  // Two ways to end an ad before its time: the simulator closes it by script, or the close button
  // is pressed at two seconds.
  struct Case {
    const char* name;
    nlohmann::json settings;
  } cases[] = {
      {"scripted", {{"ads", {{"simulator", {{"outcome", "closeEarly"}}}}}}},
      {"close button", {{"ads", {{"simulator", {{"outcome", "interactive"}}}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdTestWorld t(c.settings);
    t.ads->loadRewarded();
    t.seconds(1.0);
    t.ads->showRewarded();
    t.seconds(2.0);
    t.sim().pressClose();  // already closed in the scripted case: harmless
    // Brings the total to 7 seconds, past the full length of the ad, so a reward granted late
    // would show up in the list.
    t.seconds(5.0);
    EXPECT_EQ(t.whats(), (Strings{"rewarded:loaded", "rewarded:opening", "rewarded:closed"}));
  }
}

TEST(AdSystem, InteractiveVideoEarnsAtItsEndAndClosesOnTheButton) {
  AdTestWorld t(nlohmann::json{{"ads", {{"simulator", {{"outcome", "interactive"}}}}}});
  t.ads->loadRewarded();
  t.seconds(1.0);
  t.ads->showRewarded();
  // Well past the 5 seconds of the ad: in interactive mode the reward comes on time, but the
  // closing waits for the button.
  t.seconds(8.0);
  EXPECT_EQ(t.whats(), (Strings{"rewarded:loaded", "rewarded:opening", "rewarded:earned"}));
  EXPECT_TRUE(t.sim().overlay().rewardEarned);
  // A click on the close button: a touch inside its rectangle.
  const AdRect b = t.sim().overlay().closeButton;
  t.world.input().pushTouch(0, TouchPhase::Began, {b.x + b.width / 2, b.y + b.height / 2});
  t.world.input().pushTouch(0, TouchPhase::Ended, {b.x + b.width / 2, b.y + b.height / 2});
  t.frames(2);
  EXPECT_EQ(t.seen.back().what, "rewarded:closed");
  EXPECT_FALSE(t.sim().overlay().showing);
}

// Counts its own updates, so a handler can tell where in the frame it runs.
class UpdateCounter : public Component {
  PRECINCT_COMPONENT(UpdateCounter)
 public:
  void onUpdate() override { ++updates; }
  long long updates = 0;
};

TEST(AdSystem, EventsArriveOnTheMainThreadAtTheStartOfAFrame) {
  // With no fill delay the event is due in the very next frame.
  AdTestWorld t(nlohmann::json{{"ads", {{"simulator", {{"fillDelay", 0}}}}}});
  UpdateCounter& counter = t.world.createObject("counter").addComponent<UpdateCounter>();
  struct Delivery {
    // What the handler sees at the moment it is called, kept for checking after the frame.
    long long frame, updatesSoFar;
    bool inFrame, mainThread;
  };
  std::vector<Delivery> deliveries;
  const std::thread::id main = std::this_thread::get_id();
  AdHandlers h;
  // The any handler receives each event of its format, whatever its type.
  h.any = [&](const AdEvent&) {
    deliveries.push_back(
        {t.world.time().frameCount, counter.updates, t.world.inFrame(), std::this_thread::get_id() == main});
  };
  t.ads->addListener(AdFormat::Rewarded, h);
  // Three frames bring the counter to 3. The event then arrives in frame 4 with the counter still
  // at 3, which proves that delivery comes before the component updates.
  t.frames(3);
  t.ads->loadRewarded();  // between frames
  t.frames(1);
  ASSERT_EQ(deliveries.size(), 1u);
  EXPECT_EQ(deliveries[0].frame, 4);
  EXPECT_EQ(deliveries[0].updatesSoFar, 3) << "before this frame's updates";
  EXPECT_TRUE(deliveries[0].inFrame);
  EXPECT_TRUE(deliveries[0].mainThread);
}

// A stand-in for a device library: everything it reports comes from a thread of its own.
class ThreadedBackend : public AdBackend {
 public:
  // Holds only a reference: the queue is handed in by the ad system's factory call and has to
  // outlive the backend.
  explicit ThreadedBackend(AdEventQueue& q) : queue(q) {}
  void initialize(const std::string&) override {}
  void load(AdFormat format, const std::string&, AdBannerPosition) override {
    // The push happens on a real second thread, but the join makes load wait for it. The event is
    // therefore in the queue before load returns, which keeps the test repeatable, and the
    // captured this cannot outlive the backend.
    std::thread([this, format] {
      AdEvent e;
      e.format = format;
      e.type = AdEventType::Loaded;
      queue.push(e);
    }).join();
  }
  bool isLoaded(AdFormat) const override { return false; }
  void show(AdFormat) override {}
  void hideBanner() override {}
  void destroyBanner() override {}
  void abandon(AdFormat) override {}
  void tick(float, Input&) override {}
  AdEventQueue& queue;
};

TEST(AdSystem, ReportsFromAnotherThreadAreHandedOutOnTheMainThread) {
  World world;
  // The factory replaces the built-in choice of backend. It receives the system's queue, the one
  // channel through which a backend reports.
  AdSystem& ads = world.addSystem<AdSystem>(
      AdSettings{}, [](AdEventQueue& q) { return std::make_unique<ThreadedBackend>(q); });
  const std::thread::id main = std::this_thread::get_id();
  int delivered = 0;
  AdHandlers h;
  h.loaded = [&] {
    EXPECT_EQ(std::this_thread::get_id(), main);
    ++delivered;
  };
  ads.addListener(AdFormat::Interstitial, h);
  ads.loadInterstitial();
  // The event is already in the queue, yet nobody has been called: delivery waits for the step.
  EXPECT_EQ(delivered, 0);
  world.step(1.0f / 60.0f);
  EXPECT_EQ(delivered, 1);
  // Null for any other backend, so AdTestWorld::sim() may be used only when the simulator is
  // running.
  EXPECT_EQ(ads.simulator(), nullptr);
}

TEST(AdSystem, EventsRaisedByAHandlerGoOutTheNextFrame) {
  // With ads switched off a load fails without any delay, which makes the handler's retries as
  // fast as they can be.
  AdTestWorld t(nlohmann::json{{"ads", {{"enabled", false}}}});
  int failures = 0;
  AdHandlers h;
  h.failedToLoad = [&](const std::string&) {
    if (++failures < 3) t.ads->loadRewarded();  // a handler that retries at once cannot loop inside a frame
  };
  t.ads->addListener(AdFormat::Rewarded, h);
  t.ads->loadRewarded();
  // One failure per frame: the retry made inside the handler is queued for the next one. If it
  // were delivered in the same frame, the count would already be 3 here.
  t.frames(1);
  EXPECT_EQ(failures, 1);
  t.frames(2);
  EXPECT_EQ(failures, 3);
}

TEST(AdSystem, WatchdogTakesControlBackFromAnAdThatNeverCloses) {
  // The hang outcome opens the ad but never ends it, so only the watchdog can.
  AdTestWorld t(nlohmann::json{{"ads", {{"watchdogSeconds", 8}, {"simulator", {{"outcome", "hang"}}}}}});
  int returned = 0, closed = 0;
  AdHandlers h;
  // Stopping the game's time shows that the watchdog counts unscaled time too; otherwise its 8
  // seconds would never pass.
  h.opening = [&] { t.world.time().timeScale = 0.0f; };
  h.closed = [&] { ++closed; };
  t.ads->addListener(AdFormat::Rewarded, h);
  // Called when the watchdog takes over and not on an ordinary close: the normal show at the end
  // leaves the count at 1.
  t.ads->addControlReturnedListener([&] {
    ++returned;
    t.world.time().timeScale = 1.0f;
  });
  t.ads->loadRewarded();
  t.seconds(1.0);
  t.ads->showRewarded();
  // 7.9 seconds plus one frame is 475 frames, just short of the limit of 480. The 12 frames
  // stepped further down cross it.
  t.seconds(7.9);
  t.sim().pressClose();  // a hanging ad ignores its close button
  t.frames(1);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(t.ads->isShowing());
  EXPECT_TRUE(t.sim().overlay().showing);
  t.seconds(0.2);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(returned, 1);
  EXPECT_EQ(t.world.time().timeScale, 1.0f);
  EXPECT_FALSE(t.ads->isShowing());
  EXPECT_FALSE(t.sim().overlay().showing);
  // The game gets a regular closed event, so code that resumes on it works here as well, and no
  // reward is given.
  EXPECT_EQ(t.whats(), (Strings{"rewarded:loaded", "rewarded:opening", "rewarded:closed"}));
  EXPECT_EQ(t.log.count(EngineLogItem::AdWatchdog), 1);
  ASSERT_EQ(t.log.lines().back().level, LogLevel::Warning);
  std::vector<std::string> traced;
  for (const auto& l : t.adTrace()) traced.push_back(l["what"]);
  // The watchdog line comes before the closed it causes.
  EXPECT_EQ(traced, (Strings{"load", "loaded", "show", "opening", "watchdog", "closed"}));
  // Marks a closed that the watchdog made up, as opposed to one reported by the backend.
  EXPECT_EQ(t.adTrace().back()["synthetic"], true);
  // Several times the watchdog period, so a timer left running would fire again in this stretch.
  t.seconds(60.0);
  EXPECT_EQ(closed, 1) << "fires once per show";

  // The service works again afterwards.
  t.sim().scriptNext(AdFormat::Rewarded, {.outcome = AdOutcome::Complete});
  t.ads->loadRewarded();
  t.seconds(1.0);
  t.ads->showRewarded();
  t.seconds(5.0);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(returned, 1);
}

TEST(AdSystem, TraceNamesEveryCallAndEvent) {
  AdTestWorld t;
  t.ads->initialize();
  t.ads->loadBanner();
  t.ads->showBanner();
  t.ads->loadRewarded();
  t.seconds(1.0);
  t.ads->showRewarded();
  t.seconds(5.0);
  t.ads->hideBanner();
  t.ads->destroyBanner();
  Strings got;
  for (const auto& l : t.adTrace())
    got.push_back(l.value("format", "-") + ":" + l["what"].get<std::string>());
  // Calls are traced when they are made and events when they are delivered, so banner:show stands
  // before banner:loaded. The last two calls appear although no frame follows them. Index 8, used
  // below, is rewarded:earned.
  EXPECT_EQ(got, (Strings{"-:initialize", "banner:load", "banner:show", "rewarded:load", "banner:loaded",
                          "rewarded:loaded", "rewarded:show", "rewarded:opening", "rewarded:earned",
                          "rewarded:closed", "banner:hide", "banner:destroy"}));
  const auto trace = t.adTrace();
  EXPECT_EQ(trace[0]["appId"], AdSettings{}.appId);
  EXPECT_EQ(trace[1]["position"], "bottom");
  EXPECT_EQ(trace[8]["type"], "reward");
  EXPECT_EQ(trace[8]["amount"], 1.0);
}

TEST(AdSystem, InitializeCompletesOnTheNextFrame) {
  AdTestWorld t;
  bool done = false;
  t.ads->initialize([&] { done = true; });
  // The callback obeys the same rule as the events: it does not run inside the call that asked for
  // it.
  EXPECT_FALSE(done);
  t.frames(1);
  EXPECT_TRUE(done);
}

}  // namespace
