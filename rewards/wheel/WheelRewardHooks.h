#pragma once
// The wheel's calls into the ad manager and the HUD beyond the coins (which go straight to
// UIManager.AddCoinsAmount). Empty slots mean "not there": no video is loaded, nothing is noted. The
// ad manager and the UI manager fill their slots when they are created.
#include <functional>

struct WheelRewardHooks {
  std::function<bool()> CheckRewardVideoLoaded;       // AdmobManager
  std::function<void()> ShowDoubleWheelCoinVideo;     // AdmobManager.ShowRewardedVideo(doubleWheelCoin)
  std::function<void(int)> SetFortuneCollectedPrize;  // UIManager.fortuneCollectedPrize := prize
  std::function<void()> ShowNoAdAvailableText;        // UIManager's no-video notice
};

// The one set of the run.
WheelRewardHooks& wheelRewardHooks();
