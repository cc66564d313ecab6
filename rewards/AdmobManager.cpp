/*
 * Connects the game to the ad service and turns earned videos into rewards. onCreate() publishes
 * the instance and fills the hook tables through which other code reaches it; onStart() adds the
 * listeners, preloads both full-screen formats and shows the banner. ShowRewardedVideo() keeps the
 * requested type in rewardType until the earned event passes it to grant(), which routes the
 * payout to the game manager, the UI or a hook. While a full-screen ad is open the sound is muted,
 * and for a video the game clock stops too; both come back from saved values.
 */
#include "rewards/AdmobManager.h"

#include <sstream>

#include "core/GameManager.h"
#include "core/LogItems.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "platform/services/ads/AdSystem.h"
#include "platform/store/StoreSystem.h"
#include "rewards/wheel/WheelRewardHooks.h"
#include "ui/RewardHooks.h"
#include "ui/UIManager.h"

using platform::AdFormat;
using platform::AdHandlers;

platform::Ref<AdmobManager> AdmobManager::instance;
int AdmobManager::bannerView = 0;

// There is no default case, so a value outside the enum drops out of the switch and yields
// "unknown". The names are used in trace events and log lines.
const char* rewardTypeName(RewardType type) {
  switch (type) {
    case RewardType::keys:
      return "keys";
    case RewardType::loseLevel:
      return "loseLevel";
    case RewardType::goldChest:
      return "goldChest";
    case RewardType::live:
      return "live";
    case RewardType::doublecoins:
      return "doublecoins";
    case RewardType::doubleWheelCoin:
      return "doubleWheelCoin";
  }
  return "unknown";
}

namespace {
// The unit getters return references, so what they fall back to without an ad system must outlive
// the call.
const std::string kNoUnit;
}

// The first instance wins: while it is held, a second one logs an error and leaves instance and
// the hooks untouched.
void AdmobManager::onCreate() {
  if (instance && instance.get() != this) {
    gamelog::error(LogItem::AdsSingleton, "AdmobManager Singletone Error");
  } else {
    instance = this;
    WheelRewardHooks& wheel = wheelRewardHooks();
    // The hooks look instance up at each call instead of capturing this, so with no instance set
    // they do nothing or answer false.
    wheel.CheckRewardVideoLoaded = [] { return instance && instance->CheckRewardVideoLoaded(); };
    wheel.ShowDoubleWheelCoinVideo = [] {
      if (instance) instance->ShowRewardedVideo(RewardType::doubleWheelCoin);
    };
    RewardHooks& hooks = rewardHooks();
    hooks.rewardedVideoLoaded = [] { return instance && instance->CheckRewardVideoLoaded(); };
    hooks.showRewardedVideo = [](RewardType type) {
      if (instance) instance->ShowRewardedVideo(type);
    };
    hooks.showInterstitial = [] {
      if (instance) instance->ShowInterstitial();
    };
    hooks.checkToPlayAd = [] {
      if (instance) instance->CheckToPlayAD();
    };
  }
  if (!object().parent()) object().markSurviveSceneChange();
}

platform::AdService* AdmobManager::service() const { return world().system<platform::AdSystem>(); }

const std::string& AdmobManager::videoUnitID() const {
  auto* ads = world().system<platform::AdSystem>();
  return ads ? ads->settings().rewardedUnit : kNoUnit;
}

const std::string& AdmobManager::bannerUniteID() const {
  auto* ads = world().system<platform::AdSystem>();
  return ads ? ads->settings().bannerUnit : kNoUnit;
}

const std::string& AdmobManager::interstitialUnitID() const {
  auto* ads = world().system<platform::AdSystem>();
  return ads ? ads->settings().interstitialUnit : kNoUnit;
}

void AdmobManager::onStart() {
  platform::AdService* ads = service();
  if (!ads) {
    platform::log::warning("No ad service in this run: no banner, interstitials or videos");
    return;
  }
  ads->initialize();
  ads->initialize([] {});
  // A stuck ad taken down by the service gives the game back its clock and sound.
  controlReturned_ = ads->addControlReturnedListener([this] {
    uncoverSound();
    if (timeScaleBeforeVideo_) {
      world().time().timeScale = *timeScaleBeforeVideo_;
      timeScaleBeforeVideo_.reset();
    }
  });
  // Loaded ahead of need, because the show methods only play an ad that is already loaded and
  // otherwise just start a load.
  RequestInterstitial();
  RequestRewardedVideo();
  ShowBanner();
}

// The handlers capture this, so they must leave the service before the component goes. An id of 0
// means no listener, and clearing the ids keeps a second call from removing them again.
void AdmobManager::onDestroy() {
  platform::AdService* ads = service();
  if (!ads) return;
  if (interstitial) ads->removeListener(interstitial);
  if (rewardVideo) ads->removeListener(rewardVideo);
  if (controlReturned_) ads->removeControlReturnedListener(controlReturned_);
  interstitial = rewardVideo = controlReturned_ = 0;
}

// The count must exceed levelsToPlayAD: with the default 3, calls one to three only count, and the
// fourth resets to 0 and asks for an interstitial. The reset happens whether or not an ad is
// ready, so the next try is four calls later.
void AdmobManager::CheckToPlayAD() {
  levelCount += 1;
  if (levelCount > levelsToPlayAD) {
    levelCount = 0;
    ShowInterstitial();
  }
}

// When nothing is loaded this call shows no ad; it only requests one for a later call.
void AdmobManager::ShowInterstitial() {
  platform::AdService* ads = service();
  if (ads && ads->isInterstitialLoaded()) {
    ads->showInterstitial();
  } else {
    RequestInterstitial();
  }
}

void AdmobManager::RequestInterstitial() {
  platform::AdService* ads = service();
  if (!ads) return;
  // The old listener goes before the new one is added; otherwise each request would leave one more
  // set of handlers reacting to the same event.
  if (interstitial) ads->removeListener(interstitial);
  AdHandlers h;
  h.loaded = [this] { HandleOnAdLoaded(); };
  h.failedToLoad = [this](const std::string& m) { HandleOnAdFailedToLoad(m); };
  h.opening = [this] { HandleOnAdOpened(); };
  h.closed = [this] { HandleOnAdClosed(); };
  h.leftApplication = [this] { HandleOnAdLeavingApplication(); };
  interstitial = ads->addListener(AdFormat::Interstitial, h);
  ads->loadInterstitial();
}

void AdmobManager::RequestRewardedVideo() {
  platform::AdService* ads = service();
  if (!ads) return;
  if (rewardVideo) ads->removeListener(rewardVideo);
  // Serials start at 1, so the default 0 in videoRequest means that no video has been requested
  // yet.
  videoRequest = AdRequest{++requests_};
  AdHandlers h;
  h.loaded = [this] { HandleRewardedAdLoaded(); };
  h.failedToLoad = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
  h.opening = [this] { HandleRewardedAdOpening(); };
  h.failedToShow = [this](const std::string& m) { HandleRewardedAdFailedToShow(m); };
  h.closed = [this] { HandleRewardedAdClosed(); };
  h.earned = [this](const platform::AdReward& r) { HandleUserEarnedReward(r); };
  rewardVideo = ads->addListener(AdFormat::Rewarded, h);
  ads->loadRewarded();
}

bool AdmobManager::CheckRewardVideoLoaded() const {
  const platform::AdService* ads = service();
  return ads && ads->isRewardedLoaded();
}

// A video that is not ready is only requested: rewardType stays as it was and the caller is not
// told. Callers that want to show a message ask CheckRewardVideoLoaded() first, as the chest
// screen does.
void AdmobManager::ShowRewardedVideo(RewardType type) {
  if (!CheckRewardVideoLoaded()) {
    RequestRewardedVideo();
    return;
  }
  // Stored before the show, because the earned event brings the service's amount and type but not
  // the RewardType that was asked for.
  rewardType = type;
  // service() needs no null check here, since CheckRewardVideoLoaded() is true only when there is
  // one.
  service()->showRewarded();
}

void AdmobManager::RequestBanner() {
  if (platform::AdService* ads = service()) {
    ++bannerView;
    ads->loadBanner(platform::AdBannerPosition::Bottom);
  }
}

void AdmobManager::RequestTopBanner() {
  if (platform::AdService* ads = service()) {
    ++bannerView;
    ads->loadBanner(platform::AdBannerPosition::Top);
  }
}

void AdmobManager::ShowBanner() {
  RequestBanner();
  if (platform::AdService* ads = service()) ads->showBanner();
}

void AdmobManager::ShowTopBanner() {
  RequestTopBanner();
  if (platform::AdService* ads = service()) ads->showBanner();
}

void AdmobManager::HideBanner() {
  if (platform::AdService* ads = service()) ads->hideBanner();
}

void AdmobManager::coverSound() {
  auto* audio = world().system<platform::AudioSystem>();
  if (!audio) return;
  // Saved only when nothing is saved yet. At volume 0.8, a second call before uncoverSound() would
  // otherwise store the muted 0 and the sound would never return.
  if (!volumeBeforeAd_) volumeBeforeAd_ = audio->masterVolume();
  audio->setMasterVolume(0.0f);
}

// Clearing the saved value makes a repeated call harmless, which matters because both the closed
// events and the control-returned listener come here.
void AdmobManager::uncoverSound() {
  auto* audio = world().system<platform::AudioSystem>();
  if (!audio || !volumeBeforeAd_) return;
  audio->setMasterVolume(*volumeBeforeAd_);
  volumeBeforeAd_.reset();
}

void AdmobManager::HandleOnAdLoaded() { gamelog::info(LogItem::AdLoaded, "HandleAdLoaded event received"); }

void AdmobManager::HandleOnAdFailedToLoad(const std::string& message) {
  gamelog::info(LogItem::AdFailedToReceive,
                "HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobManager::HandleOnAdOpened() {
  gamelog::info(LogItem::AdOpened, "HandleAdOpened event received");
  coverSound();
}

void AdmobManager::HandleOnAdClosed() {
  gamelog::info(LogItem::AdClosed, "HandleAdClosed event received");
  uncoverSound();
}

void AdmobManager::HandleOnAdLeavingApplication() {
  gamelog::info(LogItem::AdLeavingApplication, "HandleAdLeavingApplication event received");
}

void AdmobManager::HandleRewardedAdLoaded() {
  gamelog::info(LogItem::RewardedAdLoaded, "HandleRewardedAdLoaded event received");
}

void AdmobManager::HandleRewardedAdFailedToLoad(const std::string& message) {
  gamelog::info(LogItem::RewardedAdFailedToLoad,
                "HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdmobManager::HandleRewardedAdOpening() {
  gamelog::info(LogItem::RewardedAdOpening, "HandleRewardedAdOpening event received");
  coverSound();
  // Same rule as the sound: a repeated opening event must not save the 0 set below, or closing the
  // video would leave the game frozen.
  if (!timeScaleBeforeVideo_) timeScaleBeforeVideo_ = world().time().timeScale;
  world().time().timeScale = 0.0f;
}

void AdmobManager::HandleRewardedAdFailedToShow(const std::string& message) {
  gamelog::info(LogItem::RewardedAdFailedToShow,
                "HandleRewardedAdFailedToShow event received with message: " + message);
}

void AdmobManager::HandleRewardedAdClosed() {
  gamelog::info(LogItem::RewardedAdClosed, "HandleRewardedAdClosed event received");
  // Requests the next video at once, so that a later reward request can find one loaded.
  RequestRewardedVideo();
  uncoverSound();
  if (timeScaleBeforeVideo_) {
    world().time().timeScale = *timeScaleBeforeVideo_;
    timeScaleBeforeVideo_.reset();
  }
  if (auto* stores = world().system<platform::StoreSystem>()) {
    platform::Store& store = stores->store();
    // A missing key counts as 0, so the first closed video stores 10 and the second 20.
    store.setInt(kRoundsKey, store.getInt(kRoundsKey, 0) + kRoundsPerVideo);
  }
}

// The service's amount and type are only logged; what gets paid depends on rewardType alone.
void AdmobManager::HandleUserEarnedReward(const platform::AdReward& reward) {
  std::ostringstream amount;
  amount << reward.amount;
  gamelog::info(LogItem::RewardedAdRewarded,
                "HandleRewardedAdRewarded event received for " + amount.str() + reward.type);
  grant(rewardType);
}

// Each type has its own receiver. A chest reward goes to the game manager, a life to the current
// UI, and the two doubling rewards to hooks filled in elsewhere.
void AdmobManager::grant(RewardType type) {
  platform::trace::emit("reward_granted", {{"type", rewardTypeName(type)}});
  GameManager* game = GameManager::instance.get();
  switch (type) {
    case RewardType::keys:
      if (game) game->OnChestKeysRewardCallBack();
      break;
    case RewardType::loseLevel:
      // The full HUD passes the level through its leave latch, so its second-chance countdown cannot also
      // replay it.
      if (UIManager* ui = UIManager::Current("passing the lost level")) {
        ui->LoseLevelRewardReturn();
        break;
      }
      // Without a current UI the game manager moves on to the next level directly.
      if (game) game->LoadNextLevel();
      break;
    case RewardType::goldChest:
      if (game) game->OpenGoldChest();
      break;
    case RewardType::live:
      if (UIManager* ui = UIManager::Current("a life from a video")) ui->AddLive();
      break;
    case RewardType::doublecoins:
      callHudHook(rewardHooks().DoubleCoinsRewardReturn, "DoubleCoinsRewardReturn");
      break;
    case RewardType::doubleWheelCoin:
      callHudHook(rewardHooks().FortuneWheelDoubleCoinCallBack, "FortuneWheelDoubleCoinCallBack");
      break;
  }
  if (!game && (type == RewardType::keys || type == RewardType::loseLevel || type == RewardType::goldChest))
    platform::log::warning(std::string("No game manager: reward ") + rewardTypeName(type) + " skipped");
}
