#pragma once
// The desktop stand-in for a device's ad library. Fills after a delay with a seeded fill rate; a shown
// ad plays for its time in unscaled seconds (the game stops its own clock meanwhile) and ends as its
// outcome says. What is on screen is plain data (overlay()) for the UI to draw.
#include <deque>
#include <string>

#include <glm/vec2.hpp>

#include "platform/runtime/Random.h"
#include "platform/services/ads/AdBackend.h"
#include "platform/services/ads/AdEventQueue.h"
#include "platform/services/ads/AdOverlayState.h"
#include "platform/services/ads/AdSimRequest.h"
#include "platform/services/ads/AdSimulatorDef.h"

namespace platform {

class AdSimulator final : public AdBackend {
 public:
  AdSimulator(const AdSimulatorDef& def, AdEventQueue& queue);

  void initialize(const std::string& appId) override { appId_ = appId; }
  void load(AdFormat format, const std::string& unitId, AdBannerPosition position) override;
  bool isLoaded(AdFormat format) const override;
  void show(AdFormat format) override;
  void hideBanner() override { bannerShown_ = false; }
  void destroyBanner() override;
  void abandon(AdFormat format) override;
  void tick(float unscaledDt, Input& input) override;

  // The overlay's close button. Before a rewarded video has played out this forfeits the reward.
  void pressClose();
  // A UI overlay with its own close button takes the pointer over from the simulator.
  void setHandlePointer(bool on) { def_.handlePointer = on; }
  // Queued overrides, one per future load of that format, used in order.
  void scriptNext(AdFormat format, const AdSimRequest& request);

  AdOverlayState overlay() const;
  const AdSimulatorDef& def() const { return def_; }
  const std::string& appId() const { return appId_; }
  const std::string& unitId(AdFormat format) const { return slot(format).unit; }

 private:
  enum class SlotState { Empty, Loading, Loaded, Failed };
  struct Slot {
    SlotState state = SlotState::Empty;
    float secondsLeft = 0.0f;
    bool fills = false;
    std::string failMessage;
    AdOutcome outcome = AdOutcome::Complete;
    std::string unit;
  };
  struct Playing {
    bool active = false;
    AdFormat format = AdFormat::Rewarded;
    AdOutcome outcome = AdOutcome::Complete;
    float total = 0.0f;
    float elapsed = 0.0f;
    bool earned = false;
  };

  Slot& slot(AdFormat f) { return slots_[static_cast<int>(f)]; }
  const Slot& slot(AdFormat f) const { return slots_[static_cast<int>(f)]; }
  void push(AdFormat format, AdEventType type, std::string message = {});
  void advancePlay(float dt);
  void earn();
  void close();
  AdRect closeButtonRect() const;

  AdSimulatorDef def_;
  AdEventQueue& queue_;
  Random random_;
  Slot slots_[kAdFormatCount];
  std::deque<AdSimRequest> scripted_[kAdFormatCount];
  Playing playing_;
  bool bannerShown_ = false;
  AdBannerPosition bannerPosition_ = AdBannerPosition::Bottom;
  glm::vec2 screenSize_{1080.0f, 1920.0f};
  std::string appId_;
};

}  // namespace platform
