#pragma once
// The suspect's taunt in a bubble over the far roof: shown as the crossing begins and again at every
// wobble, a new phrase each time (a RandomText on the bubble draws one whenever it is shown), gone
// after a moment and for good once the officer arrives.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "ui/effects/EffectTools.h"

class TightropeWalker;

class SuspectTaunt : public platform::Component {
  PRECINCT_COMPONENT(SuspectTaunt)
 public:
  static constexpr float kShowSeconds = 2.2f;

  platform::Ref<TightropeWalker> walker;
  platform::Ref<platform::Object> bubble;  // built inactive

  void onStart() override;
  void onLateUpdate() override;  // after the walker's, so a wobble is answered in its own frame

 private:
  void show();
  platform::Routine HideLater();

  bool wasWobbling_ = false;
  uifx::OwnRoutine hide_;
};
