#pragma once
// The game's one gateway to advertising: the bottom banner, an interstitial every few level ends and
// rewarded videos on request, each earned video paying the reward its requester named.
#include <optional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/services/ads/AdEvent.h"
#include "platform/services/ads/AdHandlers.h"
#include "platform/services/ads/AdService.h"
#include "rewards/RewardType.h"

// A load request to the ad service; it carries no targeting options.
struct AdRequest {
  int serial = 0;
};

class AdmobManager : public platform::Component {
  PRECINCT_COMPONENT(AdmobManager)
 public:
  AdmobManager() = default;
  AdmobManager(const AdmobManager&) = delete;

  static platform::Ref<AdmobManager> instance;
  // Serial of the banner made last; the service keeps one banner strip.
  static int bannerView;
  // The full-screen "handles" are the listener ids of the ad made last; a new request drops the old one's.
  platform::AdListenerId interstitial = 0;
  int levelsToPlayAD = 3;
  int levelCount = 0;
  platform::AdListenerId rewardVideo = 0;
  AdRequest videoRequest;
  RewardType rewardType = RewardType::keys;

  const std::string& videoUnitID() const;
  const std::string& bannerUniteID() const;
  const std::string& interstitialUnitID() const;

  void onCreate() override;
  void onStart() override;  // initialise, load both full-screen formats, show the banner
  void onDestroy() override;

  void CheckToPlayAD();
  void ShowInterstitial();
  void RequestInterstitial();
  void RequestRewardedVideo();
  bool CheckRewardVideoLoaded() const;
  void ShowRewardedVideo(RewardType type);
  void ShowBanner();
  void ShowTopBanner();
  void HideBanner();

  // Interstitial events.
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& message);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();
  // Rewarded video events.
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward(const platform::AdReward& reward);

  static constexpr int kRoundsPerVideo = 10;
  static constexpr const char* kRoundsKey = "rounds";

 private:
  platform::AdService* service() const;
  void RequestBanner();
  void RequestTopBanner();
  void grant(RewardType type);
  // An ad covering the game silences it; the volume goes back to what it was (the sound switch).
  void coverSound();
  void uncoverSound();

  std::optional<float> volumeBeforeAd_;
  std::optional<float> timeScaleBeforeVideo_;
  platform::AdListenerId controlReturned_ = 0;
  int requests_ = 0;
};
