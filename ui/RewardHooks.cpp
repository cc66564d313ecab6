#include "ui/RewardHooks.h"

RewardHooks& rewardHooks() {
  static RewardHooks hooks;
  return hooks;
}
