#pragma once
// One day tile of the calendar window: the picture shown until the day is collected and the badge
// shown once it is.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"

class DailyReward_Day : public platform::Component {
  PRECINCT_COMPONENT(DailyReward_Day)
 public:
  platform::Ref<platform::Image> UnCollectedImage;
  platform::Ref<platform::Object> collectedState;

  void Collect();
  void UnCollected();     // dimmed; the ready scale is left as it is
  void ReadyToCollect();  // enlarged and opaque
};
