#pragma once
// What a rewarded video pays once the ad service reports it earned.
enum class RewardType {
  keys = 0,
  loseLevel = 1,
  goldChest = 2,
  live = 3,
  doublecoins = 4,
  doubleWheelCoin = 5
};

// "keys", "loseLevel", … as the trace and the log write them.
const char* rewardTypeName(RewardType type);
