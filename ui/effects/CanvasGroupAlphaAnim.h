#pragma once
// Fades a panel's opacity group on real time (it runs while the game's time stands still): in on each
// enabling, or on FadeIn / FadeOut. A new fade replaces the one running, so the last call wins.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/OpacityGroup.h"
#include "ui/effects/EffectTools.h"

class CanvasGroupAlphaAnim : public platform::Component {
  PRECINCT_COMPONENT(CanvasGroupAlphaAnim)
 public:
  float timeAll = 1.0f;
  platform::Ref<platform::OpacityGroup> canvasGroup;  // unset: the group on this object

  void onEnable() override;
  void FadeIn();
  void FadeOut();

  bool fading() const { return uifx::isRunning(*this, routine_); }

 private:
  void startFade(float from, float to);
  platform::Routine Fade(float from, float to);
  uifx::OwnRoutine routine_;
};
