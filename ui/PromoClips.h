#pragma once
// The promoted games of the win screen and their generated clips, and the component that shows the
// video player's current frame on an image.
#include <memory>

#include "platform/animation/VideoPlayer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "ui/CrossPromoData.h"

std::shared_ptr<const CrossPromoData> makeCrossPromoData();

// Puts the player's frame (an icon name) on the image, and tints the image's backdrop per frame.
class PromoScreen : public platform::Component {
  PRECINCT_COMPONENT(PromoScreen)
 public:
  platform::Ref<platform::VideoPlayer> player;
  platform::Ref<platform::Image> picture;
  platform::Ref<platform::Image> backdrop;
  void onLateUpdate() override;

 private:
  uint64_t shown_ = 0;
};
