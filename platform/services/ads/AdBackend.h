#pragma once
// What fills and shows ads behind the AdService: the desktop simulator, or a device's ad library.
// It reports every outcome through the AdEventQueue it was made with, from any thread.
#include <string>

#include "platform/services/ads/AdFormat.h"

namespace platform {

class Input;

class AdBackend {
 public:
  virtual ~AdBackend() = default;
  virtual void initialize(const std::string& appId) = 0;
  virtual void load(AdFormat format, const std::string& unitId, AdBannerPosition position) = 0;
  virtual bool isLoaded(AdFormat format) const = 0;
  virtual void show(AdFormat format) = 0;
  virtual void hideBanner() = 0;
  virtual void destroyBanner() = 0;
  // The watchdog gave up on a shown ad: take it down and report nothing more about it.
  virtual void abandon(AdFormat format) = 0;
  // Once per frame on the main thread, before the queue is emptied. A full-screen ad covers the game, so
  // it may take the frame's touches for itself.
  virtual void tick(float unscaledDt, Input& input) = 0;
};

}  // namespace platform
