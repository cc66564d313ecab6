#pragma once
// What a rewarded video pays once the ad service reports it earned. The rewards folder owns the type;
// until it is in the build this folder carries the same values.
#if __has_include("rewards/RewardType.h")
#include "rewards/RewardType.h"
#else
enum class RewardType {
  keys = 0,
  loseLevel = 1,
  goldChest = 2,
  live = 3,
  doublecoins = 4,
  doubleWheelCoin = 5
};
#endif
