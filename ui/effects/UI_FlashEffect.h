#pragma once
// A full-screen flash: its opacity group goes 0 → 1 → 0 in two steps of flashDuration, then the object
// hides itself so the next activation flashes again.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/OpacityGroup.h"
#include "ui/effects/EffectTools.h"

class UI_FlashEffect : public platform::Component {
  PRECINCT_COMPONENT(UI_FlashEffect)
 public:
  platform::Ref<platform::OpacityGroup> canvasGroup;  // unset: the group on this object
  float flashDuration = 0.1f;

  void onEnable() override;

 private:
  platform::Routine Flash();
  uifx::OwnRoutine routine_;
};
