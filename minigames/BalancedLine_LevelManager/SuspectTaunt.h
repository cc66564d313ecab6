#pragma once
// The suspect's taunt in a bubble over the far roof: a start jeer as the crossing begins (the start
// panel's tap) and a "try again" one at every wobble, a new phrase each time (the bubble's RandomText
// draws from the set it is given whenever it is shown), gone after a moment and for good once the
// officer arrives.
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "scene/RandomText.h"
#include "ui/effects/EffectTools.h"
#include "ui/effects/TextEffectData.h"

class TightropeWalker;

class SuspectTaunt : public platform::Component {
  PRECINCT_COMPONENT(SuspectTaunt)
 public:
  static constexpr float kShowSeconds = 2.2f;

  platform::Ref<TightropeWalker> walker;
  platform::Ref<platform::Object> bubble;  // built inactive
  platform::Ref<RandomText> phrase;        // on the bubble
  std::shared_ptr<const TextEffectData> startPhrases;
  std::shared_ptr<const TextEffectData> wobblePhrases;

  void onLateUpdate() override;  // after the walker's, so a wobble is answered in its own frame

 private:
  void show(const std::shared_ptr<const TextEffectData>& phrases);
  platform::Routine HideLater();

  bool started_ = false;
  bool wasWobbling_ = false;
  uifx::OwnRoutine hide_;
};
