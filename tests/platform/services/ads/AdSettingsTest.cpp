// Identifiers and tuning come from the settings; bad values are logged and replaced.
#include <gtest/gtest.h>

#include "AdTestWorld.h"
#include "platform/runtime/EngineLogItems.h"

using namespace platform;

namespace {

TEST(AdSettings, IdentifiersComeFromTheSettings) {
  AdTestWorld t(nlohmann::json{{"ads",
                                {{"appId", "app-42"},
                                 {"bannerUnit", "unit-b"},
                                 {"interstitialUnit", "unit-i"},
                                 {"rewardedUnit", "unit-r"}}}});
  t.ads->initialize();
  t.ads->loadBanner();
  t.ads->loadInterstitial();
  t.ads->loadRewarded();
  // No frame has been stepped, so the trace holds just the four calls in the order they were made
  // and no result events. The indices below depend on that.
  const auto trace = t.adTrace();
  ASSERT_EQ(trace.size(), 4u);
  EXPECT_EQ(trace[0]["appId"], "app-42");
  EXPECT_EQ(trace[1]["unit"], "unit-b");
  EXPECT_EQ(trace[2]["unit"], "unit-i");
  EXPECT_EQ(trace[3]["unit"], "unit-r");
  EXPECT_EQ(t.sim().appId(), "app-42");
  EXPECT_EQ(t.sim().unitId(AdFormat::Rewarded), "unit-r");
}

TEST(AdSettings, DefaultsWithoutSettings) {
  // A null config means pure defaults. The second argument selects the default outcome: a headless
  // run completes its ads by itself, while a windowed one waits for the close button, as the last
  // check shows.
  const AdSettings headless = adSettingsFromConfig(nullptr, true);
  EXPECT_TRUE(headless.enabled);
  EXPECT_FALSE(headless.appId.empty());
  // The default units must differ, or the two formats could not be told apart by unit.
  EXPECT_NE(headless.rewardedUnit, headless.interstitialUnit);
  EXPECT_EQ(headless.unitFor(AdFormat::Banner), headless.bannerUnit);
  EXPECT_EQ(headless.watchdogSeconds, 30.0f);
  EXPECT_EQ(headless.simulator.fillDelaySeconds, 1.0f);
  EXPECT_EQ(headless.simulator.rewardedSeconds, 5.0f);
  EXPECT_EQ(headless.simulator.interstitialSeconds, 3.0f);
  EXPECT_EQ(headless.simulator.outcome, AdOutcome::Complete);
  EXPECT_EQ(adSettingsFromConfig(nullptr, false).simulator.outcome, AdOutcome::Interactive);
}

TEST(AdSettings, TuningIsReadAndBadValuesAreLoggedAndIgnored) {
  // One capture serves both halves of the test: the good config must leave it empty for the count
  // of five further down to hold.
  LogCapture log;
  log::setStderrEnabled(false);
  Config good(nlohmann::json{{"ads",
                              {{"enabled", false},
                               {"watchdogSeconds", 12},
                               {"simulator",
                                {{"seed", 99},
                                 {"fillRate", 0.25},
                                 {"fillDelay", 0},
                                 {"outcome", "closeEarly"},
                                 {"showSeconds", 2}}}}}});
  const AdSettings s = adSettingsFromConfig(&good, true);
  EXPECT_FALSE(s.enabled);
  EXPECT_EQ(s.watchdogSeconds, 12.0f);
  EXPECT_EQ(s.simulator.seed, 99u);
  EXPECT_EQ(s.simulator.fillRate, 0.25f);
  // Zero is a valid delay and must not be mistaken for a missing value, which would give 1.
  EXPECT_EQ(s.simulator.fillDelaySeconds, 0.0f);
  EXPECT_EQ(s.simulator.outcome, AdOutcome::CloseEarly);
  // The single showSeconds setting replaces both durations, 5 for rewarded and 3 for interstitial.
  EXPECT_EQ(s.simulator.rewardedSeconds, 2.0f);
  EXPECT_EQ(s.simulator.interstitialSeconds, 2.0f);
  EXPECT_TRUE(log.lines().empty());

  // Five bad values of three kinds: a wrong type (enabled, rewardedUnit, fillDelay), a number out
  // of range (a fillRate of 3) and an unknown name (outcome). Each one is dropped by itself and
  // does not spoil the rest of the block.
  Config bad(
      nlohmann::json{{"ads",
                      {{"enabled", "no"},
                       {"rewardedUnit", 5},
                       {"simulator", {{"fillRate", 3}, {"fillDelay", "soon"}, {"outcome", "explode"}}}}}});
  const AdSettings d = adSettingsFromConfig(&bad, true);
  EXPECT_TRUE(d.enabled);
  EXPECT_EQ(d.rewardedUnit, AdSettings{}.rewardedUnit);
  EXPECT_EQ(d.simulator.fillRate, 1.0f);
  EXPECT_EQ(d.simulator.fillDelaySeconds, 1.0f);
  // The default for a headless run, since the second argument above is true.
  EXPECT_EQ(d.simulator.outcome, AdOutcome::Complete);
  EXPECT_EQ(log.count(EngineLogItem::AdSettingIgnored), 5) << "one line per bad value";
  EXPECT_EQ(log.lines().size(), 5u);
}

}  // namespace
