#pragma once
// The wheel screen's fade: in each time the screen is shown, out (and hidden) when the prize is taken.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/OpacityGroup.h"

class FortuneWheelCanvasHolder : public platform::Component {
  PRECINCT_COMPONENT(FortuneWheelCanvasHolder)
 public:
  float timeAll = 0.7f;
  platform::Ref<platform::OpacityGroup> canvasGroup;  // the one on this object when unset

  void onEnable() override;
  void Disappear();

 private:
  platform::Routine FadeOutAndHide();
};
