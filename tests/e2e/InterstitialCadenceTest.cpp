// The interstitial follows every few level ends of real play, not only the lose screen's no-thanks: the
// whole game, headless, with the scripted player winning level after level.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "platform/runtime/Log.h"
#include "rewards/AdmobManager.h"

TEST(InterstitialCadence, EveryFewLevelEndsOfPlayShowOne) {
  platform::log::setStderrEnabled(false);
  flowtest::TempDir data;
  flowtest::TraceRecorder trace;
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.dataDir = data.path.string();
  int levelEnds = 0;
  {
    Session session(options);
    ASSERT_TRUE(session.prepare());
    session.start(false);
    for (int frame = 0; frame < 200 * 60 && levelEnds < 9; ++frame) {
      session.frame(1.0f / 60.0f);
      levelEnds = static_cast<int>(trace.named("level_loaded").size()) - 1;
    }
    session.finish();
  }
  ASSERT_GE(levelEnds, 9) << "the chain stalled";
  int shows = 0;
  for (const auto& e : trace.named("ad"))
    shows += e.value("format", "") == "interstitial" && e.value("what", "") == "show";
  const int cadence = AdmobManager{}.levelsToPlayAD + 1;
  EXPECT_GE(shows, 1) << "no interstitial in " << levelEnds << " level ends";
  EXPECT_LE(shows, levelEnds / cadence) << "more than one in every " << cadence << " level ends";
}
