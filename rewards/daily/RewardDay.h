#pragma once
// One calendar day: the coins it pays and the tile that shows it.
#include "platform/runtime/Ref.h"
#include "rewards/daily/DailyReward_Day.h"

struct RewardDay {
  int value = 0;
  platform::Ref<DailyReward_Day> script;
};
