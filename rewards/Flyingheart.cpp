/*
 * Lets the heart wander only while no chests are active, and puts it away on a tap once a video is
 * requested; otherwise it stays up beside a notice.
 */
#include "rewards/Flyingheart.h"

#include "core/GameManager.h"
#include "rewards/AdmobManager.h"
#include "rewards/RewardUi.h"

void Flyingheart::onEnable() {
  GameManager* game = GameManager::instance.get();
  if (game && game->chestsActive) {
    object().setActive(false);
    return;
  }
  beginWander();
}

void Flyingheart::OnClick() {
  AdmobManager* ads = AdmobManager::instance.get();
  if (!ads || !ads->CheckRewardVideoLoadeed()) {
    callRewardUi(rewardUi().ShowNoAdAvailbeText, "ShowNoAdAvailbeText");
    return;
  }
  ads->ShowRewardedVideo(RewardType::live);
  object().setActive(false);
}
