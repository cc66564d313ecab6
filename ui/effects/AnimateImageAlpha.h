#pragma once
// Blinks an image once, transparent → white → transparent over timeTo each way, then hides the
// object. Runs on real time, so it plays while the game's time stands still.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "ui/effects/EffectTools.h"

class AnimateImageAlpha : public platform::Component {
  PRECINCT_COMPONENT(AnimateImageAlpha)
 public:
  float timeTo = 0.5f;
  platform::Ref<platform::Image> image;  // unset: the image on this object

  void onEnable() override;

 private:
  platform::Routine Blink();
  uifx::OwnRoutine routine_;
};
