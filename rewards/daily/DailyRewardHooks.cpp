/*
 * Creates the run's one hook set on first use.
 */
#include "rewards/daily/DailyRewardHooks.h"

DailyRewardHooks& dailyRewardHooks() {
  static DailyRewardHooks hooks;
  return hooks;
}
