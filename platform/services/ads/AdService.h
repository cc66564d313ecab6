#pragma once
// What the game calls to show advertisements. Calls return at once; outcomes come back as events,
// never inside the call: they are queued and handed out at the start of the next frame.
#include <functional>

#include "platform/services/ads/AdFormat.h"
#include "platform/services/ads/AdHandlers.h"

namespace platform {

class AdService {
 public:
  virtual ~AdService() = default;

  // Starts the service with the configured application identifier; onComplete runs next frame.
  virtual void initialize(std::function<void()> onComplete = {}) = 0;

  // Banner: a strip across the screen. show() before the load finishes shows it once it has loaded.
  virtual void loadBanner(AdBannerPosition position = AdBannerPosition::Bottom) = 0;
  virtual bool isBannerLoaded() const = 0;
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() = 0;

  // Full-screen ads. Every load starts a fresh request and ends in exactly one Loaded or FailedToLoad
  // (a request still in flight is dropped). A shown ad is used up: isLoaded is false until the next load.
  virtual void loadInterstitial() = 0;
  virtual bool isInterstitialLoaded() const = 0;
  virtual void showInterstitial() = 0;  // nothing loaded: FailedToShow, nothing else

  virtual void loadRewarded() = 0;
  virtual bool isRewardedLoaded() const = 0;
  virtual void showRewarded() = 0;  // Opening → Earned → Closed; closed early: no Earned

  virtual bool isShowing() const = 0;  // a full-screen ad covers the game

  virtual AdListenerId addListener(AdFormat format, AdHandlers handlers) = 0;
  virtual void removeListener(AdListenerId id) = 0;
  // Called when the watchdog takes a stuck ad down, right after its synthetic Closed.
  virtual AdListenerId addControlReturnedListener(std::function<void()> listener) = 0;
  virtual void removeControlReturnedListener(AdListenerId id) = 0;
};

}  // namespace platform
