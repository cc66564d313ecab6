#pragma once
// Pulses its element's scale 1 → scaleMultiplier → 1 over `duration`, rests `delay`, endlessly. A
// second StartEffect while a pulse runs keeps that pulse.
#include "platform/runtime/Routine.h"
#include "ui/effects/EffectTools.h"
#include "ui/effects/IUiEffect.h"

class UIPulsingEffect : public IUiEffect {
  PRECINCT_COMPONENT(UIPulsingEffect)
 public:
  float duration = 0.0f;
  float delay = 0.0f;
  float scaleMultiplier = 1.15f;
  bool startAutomatically = false;
  float delayWait = 0.0f;  // the rest in use, taken from delay at each enabling
  uifx::OwnRoutine effectCoroutine;

  void onEnable() override;
  void onDisable() override;
  void StartEffect() override;
  // Stops the pulse and zeroes the rotation; the scale stays where the pulse was.
  void PauseEffect() override;
  // The new rest applies from the next enabling.
  void ChangeDuration(float newDuration, float newDelay);

  bool pulsing() const { return uifx::isRunning(*this, effectCoroutine); }

 private:
  platform::Routine Pulse();
};
