#pragma once
// Everything the ad service is configured with. The defaults here are the only identifiers in the
// code: placeholders for the simulator; a real build sets "ads.appId" and the three units in precinct.json.
#include <string>

#include "platform/services/ads/AdFormat.h"
#include "platform/services/ads/AdSimulatorDef.h"

namespace platform {

class Config;

struct AdSettings {
  bool enabled = true;  // false: every load fails with a message saying so
  std::string appId = "sim-app-0000000000~0000000000";
  std::string bannerUnit = "sim-app-0000000000/banner-0000000000";
  std::string interstitialUnit = "sim-app-0000000000/interstitial-0000000000";
  std::string rewardedUnit = "sim-app-0000000000/rewarded-0000000000";
  float watchdogSeconds = 30.0f;  // unscaled seconds a shown ad may take before control is taken back
  AdSimulatorDef simulator;

  const std::string& unitFor(AdFormat format) const;
};

// Reads "ads.*" (no Config: the defaults). Headless runs default to the "complete" outcome, windowed
// ones to "interactive". Values of the wrong kind or out of range are logged and replaced.
AdSettings adSettingsFromConfig(const Config* config, bool headless);

}  // namespace platform
