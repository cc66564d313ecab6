/*
 * Starts the heart wandering unless the chests are active, and turns a tap into a rewarded video,
 * or into a notice that leaves the heart up when none is loaded.
 */
#include "rewards/FlyingHeart.h"

#include "core/GameManager.h"
#include "rewards/AdmobManager.h"
#include "ui/RewardHooks.h"

void FlyingHeart::onEnable() {
  GameManager* game = GameManager::instance.get();
  if (game && game->chestsActive) {
    object().setActive(false);
    return;
  }
  beginWander();
}

void FlyingHeart::OnClick() {
  AdmobManager* ads = AdmobManager::instance.get();
  if (!ads || !ads->CheckRewardVideoLoaded()) {
    callHudHook(rewardHooks().ShowNoAdAvailableText, "ShowNoAdAvailbeText");
    return;
  }
  ads->ShowRewardedVideo(RewardType::live);
  object().setActive(false);
}
