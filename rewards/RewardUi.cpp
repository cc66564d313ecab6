/*
 * Holds the run's one set of hooks and guards each call against an empty one.
 */
#include "rewards/RewardUi.h"

#include <string>

#include "platform/runtime/Log.h"

RewardUi& rewardUi() {
  static RewardUi ui;
  return ui;
}

void callRewardUi(const std::function<void()>& hook, const char* what) {
  if (hook) {
    hook();
  } else {
    platform::log::warning(std::string("The HUD has no ") + what + ": skipped");
  }
}
