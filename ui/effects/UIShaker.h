#pragma once
// Swings its element about the screen axis, 0 → fromAngle → toAngle → 0 over one cycle, then rests
// `delay` seconds, endlessly. The HUD shakes the countdown in its danger state and the daily-reward
// button with it. A second StartEffect while a swing runs keeps that swing, so PauseEffect always
// stops the one swing there is.
#include "platform/runtime/Routine.h"
#include "ui/effects/EffectTools.h"
#include "ui/effects/IUiEffect.h"

class UIShaker : public IUiEffect {
  PRECINCT_COMPONENT(UIShaker)
 public:
  float duration = 0.0f;   // seconds of one swing cycle
  float delay = 0.0f;      // rest between cycles
  float fromAngle = 0.0f;  // degrees
  float toAngle = 0.0f;
  bool startAutomatically = false;  // swing whenever the element is enabled
  float delayWait = 0.0f;           // the rest in use, taken from delay at each enabling
  uifx::OwnRoutine effectCoroutine;

  void onEnable() override;
  void onDisable() override;
  void StartEffect() override;
  void PauseEffect() override;  // stops the swing and puts the element upright

  bool swinging() const { return uifx::isRunning(*this, effectCoroutine); }

 private:
  platform::Routine Swing();
};
