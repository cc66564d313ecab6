#pragma once
// The calendar's calls into the HUD that the UI manager offers beyond the coins: the daily-reward
// button's shaking. Empty slots do nothing; the UI manager fills them when it is created.
#include <functional>

struct DailyRewardHooks {
  std::function<void()> ShowDailyRewardReady;  // a reward became ready: the button starts shaking
  std::function<void()> DailyRewardNotReady;   // after a claim: the button stops
};

// The one set of the run.
DailyRewardHooks& dailyRewardHooks();
