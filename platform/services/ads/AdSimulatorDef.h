#pragma once
// Tuning of the desktop ad simulator. AdSettings fills it from the "ads.simulator.*" settings.
#include <cstdint>
#include <string>

#include "platform/services/ads/AdOutcome.h"

namespace platform {

struct AdSimulatorDef {
  uint64_t seed = 1;              // fill draws come from their own generator, so a seed replays them
  float fillRate = 1.0f;          // chance that a load fills, 0–1
  float fillDelaySeconds = 1.0f;  // unscaled seconds from load to its Loaded / FailedToLoad
  std::string failMessage = "No fill";
  AdOutcome outcome = AdOutcome::Complete;
  float rewardedSeconds = 5.0f;      // unscaled play time of a rewarded video
  float interstitialSeconds = 3.0f;  // unscaled play time of an interstitial
  float closeEarlySeconds = 1.0f;    // when CloseEarly closes (kept below the play time)
  std::string rewardType = "reward";
  double rewardAmount = 1.0;
  // The simulator takes the pointer while an ad shows (off when a UI overlay does that instead).
  bool handlePointer = true;
};

}  // namespace platform
