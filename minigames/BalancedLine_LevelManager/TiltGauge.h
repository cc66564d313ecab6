#pragma once
// The tilt gauge over the rope: a needle slides along a green-to-red scale with the walker's tilt.
#include "minigames/BalancedLine_LevelManager/TightropeWalker.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class TiltGauge : public platform::Component {
  PRECINCT_COMPONENT(TiltGauge)
 public:
  platform::Ref<TightropeWalker> walker;
  platform::Ref<platform::Object> needle;
  float halfWidth = 0.6f;  // the needle's travel either side, at the danger tilt

  void onLateUpdate() override;
};
