#pragma once
// Flips an image through its pictures, one per frame, while fading it out over `duration`; then
// hides its object. Runs on each enabling; StartEffect plays it again from the start.
#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "ui/effects/EffectTools.h"
#include "ui/effects/IUiEffect.h"

class UITextureAnimate : public IUiEffect {
  PRECINCT_COMPONENT(UITextureAnimate)
 public:
  std::vector<platform::UiSprite> sprites;
  float duration = 1.5f;
  platform::Ref<platform::Image> image;  // unset: the image on this object
  int currentNumber = 0;

  void onEnable() override;
  void StartEffect() override;
  void PauseEffect() override {}  // the flip always runs to its end

 private:
  platform::Routine Flip();
  uifx::OwnRoutine routine_;
};
