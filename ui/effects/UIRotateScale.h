#pragma once
// Spins an image in: over `duration` it turns ever slower while its scale grows from 0 to 1. Runs on
// each enabling; StartEffect plays it again from the start.
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "ui/effects/EffectTools.h"
#include "ui/effects/IUiEffect.h"

class UIRotateScale : public IUiEffect {
  PRECINCT_COMPONENT(UIRotateScale)
 public:
  float duration = 1.5f;
  platform::Ref<platform::Image> image;  // unset: this object's element
  int currentNumber = 0;                 // not used
  uifx::OwnRoutine effectCoroutine;

  void onEnable() override;
  void onDisable() override;
  void StartEffect() override;
  void PauseEffect() override;

 private:
  platform::Object& target() const;
  platform::Routine SpinIn();
};
