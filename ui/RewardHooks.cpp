/*
 * Keeps one shared set of hooks, built on first use, and calls hooks that may be empty.
 */
#include "ui/RewardHooks.h"

#include <string>

#include "platform/runtime/Log.h"

RewardHooks& rewardHooks() {
  static RewardHooks hooks;
  return hooks;
}

void callHudHook(const std::function<void()>& hook, const char* what) {
  if (hook) {
    hook();
  } else {
    platform::log::warning(std::string("The HUD has no ") + what + ": skipped");
  }
}
