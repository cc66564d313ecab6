#pragma once
// Brings a reward window back each time it is enabled: its opacity group from 0 to 1 on real time
// (the closing fade leaves it at 0, and a paused game must not keep it hidden).
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/OpacityGroup.h"

class RewardWindowFadeIn : public platform::Component {
  PRECINCT_COMPONENT(RewardWindowFadeIn)
 public:
  float timeAll = 0.25f;
  platform::Ref<platform::OpacityGroup> group;  // the one on this object when unset

  void onEnable() override;

 private:
  platform::Routine Fade();
};
