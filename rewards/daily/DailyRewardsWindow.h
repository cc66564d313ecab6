#pragma once
// Builds the six-day calendar window into the main scene's (inactive) window holder, and the calendar's
// manager on a root object of its own that lives for the whole run.
//
// Pressable by name: DailyRewardsClaimButton, DailyRewardsCloseButton.
#include <array>

#include "platform/runtime/World.h"
#include "rewards/daily/DailyRewardsManagerScript.h"

struct DailyRewardsDef {
  std::array<int, DailyRewardsManagerScript::kCalendarDays> values{100, 150, 200, 250, 300, 500};
  int sortOrder = 40;  // above the HUD and the wheel screen
};

DailyRewardsManagerScript& buildDailyRewards(platform::World& world, platform::Object& windowHolder,
                                             const DailyRewardsDef& def = {});
