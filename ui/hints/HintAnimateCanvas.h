#pragma once
// On a hint panel: each time the panel is enabled it pulses its opacity flashesCount times, fades out
// over 0.6 s and hides the panel.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/OpacityGroup.h"
#include "ui/effects/EffectTools.h"

class HintAnimateCanvas : public platform::Component {
  PRECINCT_COMPONENT(HintAnimateCanvas)
 public:
  static constexpr float kFadeOut = 0.6f;

  platform::Ref<platform::OpacityGroup> canvasGroup;  // unset: the group on this object
  int flashesCount = 4;
  float flashTime = 0.4f;  // each half of a pulse

  void onEnable() override;

 private:
  platform::Routine AnimateCanvasUI();
  uifx::OwnRoutine routine_;
};
