/*
 * Keeps one shared set of slots, created empty on first use.
 */
#include "rewards/wheel/WheelRewardHooks.h"

WheelRewardHooks& wheelRewardHooks() {
  static WheelRewardHooks hooks;
  return hooks;
}
