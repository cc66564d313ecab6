#pragma once
// The ad service as an engine system. Every event is handed out in beginFrame — after input, before
// any component's onStart/onUpdate — in the order the ad reported it; events raised while handing out
// (a handler that loads again) go out the next frame. Also runs the watchdog and traces every call and event.
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/runtime/System.h"
#include "platform/services/ads/AdBackend.h"
#include "platform/services/ads/AdEventQueue.h"
#include "platform/services/ads/AdService.h"
#include "platform/services/ads/AdSettings.h"

namespace platform {

class AdSimulator;

class AdSystem final : public System, public AdService {
 public:
  using BackendFactory = std::function<std::unique_ptr<AdBackend>(AdEventQueue&)>;

  // Without a factory the backend is the simulator, tuned by settings.simulator.
  explicit AdSystem(const AdSettings& settings, const BackendFactory& makeBackend = {});
  // Adds the system with the settings from the world's Config (the defaults without one).
  static AdSystem& install(World& world);

  const char* systemName() const override { return "ads"; }
  void beginFrame(World& world) override;

  void initialize(std::function<void()> onComplete = {}) override;
  void loadBanner(AdBannerPosition position = AdBannerPosition::Bottom) override;
  bool isBannerLoaded() const override;
  void showBanner() override;
  void hideBanner() override;
  void destroyBanner() override;
  void loadInterstitial() override { load(AdFormat::Interstitial, AdBannerPosition::Bottom); }
  bool isInterstitialLoaded() const override;
  void showInterstitial() override { show(AdFormat::Interstitial); }
  void loadRewarded() override { load(AdFormat::Rewarded, AdBannerPosition::Bottom); }
  bool isRewardedLoaded() const override;
  void showRewarded() override { show(AdFormat::Rewarded); }
  bool isShowing() const override;

  AdListenerId addListener(AdFormat format, AdHandlers handlers) override;
  void removeListener(AdListenerId id) override;
  AdListenerId addControlReturnedListener(std::function<void()> listener) override;
  void removeControlReturnedListener(AdListenerId id) override;

  const AdSettings& settings() const { return settings_; }
  AdBackend& backend() { return *backend_; }
  AdSimulator* simulator() { return simulator_; }  // null behind a device backend

 private:
  struct Listener {
    AdListenerId id;
    AdFormat format;
    AdHandlers handlers;
  };
  struct Watch {
    bool active = false;  // shown, Closed not yet handed out
    float secondsLeft = 0.0f;
    bool abandoned = false;  // the watchdog gave up; late reports of that show are dropped
  };

  void load(AdFormat format, AdBannerPosition position);
  void show(AdFormat format);
  void failLater(AdFormat format, AdEventType type, std::string message);
  void deliver(const AdEvent& event);
  void dispatch(const AdEvent& event);
  void runWatchdog(float unscaledDt);
  Watch& watch(AdFormat f) { return watches_[static_cast<int>(f)]; }
  bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }

  AdSettings settings_;
  AdEventQueue queue_;
  std::unique_ptr<AdBackend> backend_;
  AdSimulator* simulator_ = nullptr;
  std::vector<Listener> listeners_;
  std::vector<std::pair<AdListenerId, std::function<void()>>> controlListeners_;
  std::vector<std::function<void()>> initCallbacks_;
  Watch watches_[kAdFormatCount];
  AdListenerId nextId_ = 1;
  std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace platform
