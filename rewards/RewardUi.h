#pragma once
// The HUD operations the rewards call that the UI manager does not offer yet. The main scene (or a
// test) fills them; an empty one is logged once per call and skipped.
#include <functional>

#include <glm/vec2.hpp>

struct RewardUi {
  std::function<glm::vec2(bool addToUI)> GetKeyPos;  // (0, 0) for the key that opens the chests
  std::function<void()> AddKey;
  std::function<void()> ShowNoAdAvailableText;
  std::function<void()> DoubleCoinsRewardReturn;
  std::function<void()> FortuneWheelDoubleCoinCallBack;
};

// The one set of the run.
RewardUi& rewardUi();
// Runs hook, or logs that `what` has no HUD side yet.
void callRewardUi(const std::function<void()>& hook, const char* what);
