#pragma once
// The simulator's ads drawn as UI: a canvas above everything with a dark full-screen page (title
// "Advertisement", a bouncing clip, the countdown, "AdCloseButton") and the banner strip "AdBanner".
// It follows AdSimulator::overlay() every frame and takes the close button over from the simulator.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace platform {

class AdSimulator;
class Label;
class RectTransform;
class World;

class AdOverlayView : public Component {
  PRECINCT_COMPONENT(AdOverlayView)
 public:
  // Builds the canvas (kept through scene changes) once the AdSystem and UISystem are there; null
  // when the ads are not simulated.
  static AdOverlayView* install(World& world);

  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  AdSimulator* simulator() const;
  void build();

  Ref<Object> page_, banner_;
  Ref<RectTransform> clip_, shape_, closeButton_, bannerRect_;
  Ref<Label> countdown_;
};

}  // namespace platform
