#pragma once
// The seams through which the HUD reaches the ad service, the daily-reward calendar and the key and
// heart effects, which live in other folders. Whoever provides a service fills its hook at creation;
// an empty hook means "not there": no video is loaded, no daily reward is ready, no effect plays.
#include <functional>

#include <glm/vec2.hpp>

#include "ui/RewardType.h"

struct RewardHooks {
  // AdmobManager: CheckRewardVideoLoaded, ShowRewardedVideo(type), ShowInterstitial.
  std::function<bool()> rewardedVideoLoaded;
  std::function<void(RewardType)> showRewardedVideo;
  std::function<void()> showInterstitial;
  // DailyRewardsManagerScript: rewardReady, PrepareRewardMenu.
  std::function<bool()> dailyRewardReady;
  std::function<void()> prepareDailyRewardMenu;
  // KeysUIEffects.AddKeyId(position) and HeartUIEffect.LoseHeart(position), screen pixels.
  std::function<void(glm::vec2)> addKeyEffect;
  std::function<void(glm::vec2)> loseHeartEffect;

  bool videoLoaded() const { return rewardedVideoLoaded && rewardedVideoLoaded(); }
};

// The one set of hooks of the run.
RewardHooks& rewardHooks();
