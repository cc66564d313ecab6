/*
 * Builds the ad settings by laying the values found in the config over the defaults that
 * AdSettings already carries. Each reader takes its field by reference: a missing key leaves it
 * alone silently, a rejected value is logged and leaves it alone too. One bad entry therefore does
 * not stop the rest from being read.
 */
#include "platform/services/ads/AdSettings.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/runtime/Config.h"
#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"

namespace platform {

// The reference points into this object and must not outlive it.
const std::string& AdSettings::unitFor(AdFormat format) const {
  switch (format) {
    case AdFormat::Banner:
      return bannerUnit;
    case AdFormat::Interstitial:
      return interstitialUnit;
    case AdFormat::Rewarded:
      return rewardedUnit;
  }
  return rewardedUnit;
}

namespace {

void readString(const Config& c, const char* key, std::string& out) {
  if (!c.has(key)) return;
  const std::string v = c.getString(key);
  if (v.empty()) {
    log::warning(EngineLogItem::AdSettingIgnored,
                 std::string("Setting ") + key + " must be a non-empty text; using \"" + out + "\"");
    return;
  }
  out = v;
}

void readBool(const Config& c, const char* key, bool& out) {
  if (!c.has(key)) return;
  // A value of the wrong kind comes back as false and then true, while a real boolean gives the
  // same answer twice.
  const bool a = c.getBool(key, false), b = c.getBool(key, true);
  if (a != b) {  // neither fallback came back unchanged: not a boolean
    log::warning(EngineLogItem::AdSettingIgnored,
                 std::string("Setting ") + key + " must be true or false; using " + (out ? "true" : "false"));
    return;
  }
  out = a;
}

template <class T>
void readNumber(const Config& c, const char* key, T& out, double lo, double hi) {
  if (!c.has(key)) return;
  const double v = c.getNumber(key, std::nan(""));
  // Written as a negated in-range test so that NaN, the fallback for a value that is no number, is
  // rejected as well. Nothing is clamped: a fillRate of 1.5 leaves the default in place.
  if (!(v >= lo && v <= hi)) {
    char text[160];
    std::snprintf(text, sizeof text, "Setting %s must be a number from %g to %g; ignored", key, lo, hi);
    log::warning(EngineLogItem::AdSettingIgnored, text);
    return;
  }
  out = static_cast<T>(v);
}

}  // namespace

AdSettings adSettingsFromConfig(const Config* config, bool headless) {
  AdSettings s;
  // Set before the null check, so the headless choice holds without a config too.
  s.simulator.outcome = headless ? AdOutcome::Complete : AdOutcome::Interactive;
  if (!config) return s;
  const Config& c = *config;
  readBool(c, "ads.enabled", s.enabled);
  readString(c, "ads.appId", s.appId);
  readString(c, "ads.bannerUnit", s.bannerUnit);
  readString(c, "ads.interstitialUnit", s.interstitialUnit);
  readString(c, "ads.rewardedUnit", s.rewardedUnit);
  readNumber(c, "ads.watchdogSeconds", s.watchdogSeconds, 0.1, 3600.0);

  AdSimulatorDef& sim = s.simulator;
  readNumber(c, "ads.simulator.seed", sim.seed, 0.0, 9007199254740992.0);
  readNumber(c, "ads.simulator.fillRate", sim.fillRate, 0.0, 1.0);
  readNumber(c, "ads.simulator.fillDelay", sim.fillDelaySeconds, 0.0, 600.0);
  readString(c, "ads.simulator.failMessage", sim.failMessage);
  if (c.has("ads.simulator.outcome")) {
    const std::string text = c.getString("ads.simulator.outcome");
    if (std::optional<AdOutcome> o = parseAdOutcome(text)) {
      sim.outcome = *o;
    } else {
      log::warning(
          EngineLogItem::AdSettingIgnored,
          "Setting ads.simulator.outcome must be interactive, complete, closeEarly, fail or hang; using " +
              std::string(adOutcomeName(sim.outcome)));
    }
  }
  // One play time for both full-screen formats, or each on its own.
  float showSeconds = -1.0f;
  // The accepted range starts at 0, so a negative value afterwards means the key was missing or
  // rejected. The shared time is applied before the two single ones so they can override it:
  // showSeconds 10 with rewardedSeconds 20 gives 20 for rewarded and 10 for interstitial.
  readNumber(c, "ads.simulator.showSeconds", showSeconds, 0.0, 600.0);
  if (showSeconds >= 0.0f) sim.rewardedSeconds = sim.interstitialSeconds = showSeconds;
  readNumber(c, "ads.simulator.rewardedSeconds", sim.rewardedSeconds, 0.0, 600.0);
  readNumber(c, "ads.simulator.interstitialSeconds", sim.interstitialSeconds, 0.0, 600.0);
  readNumber(c, "ads.simulator.closeEarlySeconds", sim.closeEarlySeconds, 0.0, 600.0);
  readString(c, "ads.simulator.rewardType", sim.rewardType);
  readNumber(c, "ads.simulator.rewardAmount", sim.rewardAmount, 0.0, 1e9);
  return s;
}

}  // namespace platform
