#pragma once
// The seams between the HUD and the rewards, which live in other folders: the HUD reaches the ad
// service, the daily-reward calendar and the key and heart effects; the rewards reach the HUD's key
// slots, notice and payments. Whoever provides a service fills its hook at creation; an empty hook means
// "not there": no video is loaded, no daily reward is ready, no effect plays, the HUD call is logged and
// skipped.
#include <functional>

#include <glm/vec2.hpp>

#include "rewards/RewardType.h"

struct RewardHooks {
  // AdmobManager: CheckRewardVideoLoaded, ShowRewardedVideo(type), ShowInterstitial, and CheckToPlayAD,
  // the interstitial cadence every level end counts towards.
  std::function<bool()> rewardedVideoLoaded;
  std::function<void(RewardType)> showRewardedVideo;
  std::function<void()> showInterstitial;
  std::function<void()> checkToPlayAd;
  // DailyRewardsManagerScript: rewardReady, PrepareRewardMenu.
  std::function<bool()> dailyRewardReady;
  std::function<void()> prepareDailyRewardMenu;
  // KeysUIEffects.AddKeyId(position) and HeartUIEffect.LoseHeart(position), screen pixels.
  std::function<void(glm::vec2)> addKeyEffect;
  std::function<void(glm::vec2)> loseHeartEffect;

  // The HUD's side, for the rewards (buildRewardScreens points them at the UI manager; tests stand in).
  std::function<glm::vec2(bool addToUI)> GetKeyPos;  // (0, 0) for the key that opens the chests
  std::function<void()> AddKey;
  std::function<void()> ShowNoAdAvailableText;
  std::function<void()> DoubleCoinsRewardReturn;
  std::function<void()> FortuneWheelDoubleCoinCallBack;

  bool videoLoaded() const { return rewardedVideoLoaded && rewardedVideoLoaded(); }
  // A level end that may be followed by an interstitial, every few level ends.
  void levelEnded() const {
    if (checkToPlayAd) checkToPlayAd();
  }
};

// The one set of hooks of the run.
RewardHooks& rewardHooks();
// Runs a HUD hook, or logs that `what` has no HUD side and skips it.
void callHudHook(const std::function<void()>& hook, const char* what);
