#pragma once
// Breathes its element: from its scale at the start to toSize over `duration`, back over `duration`,
// rest `delay`, endlessly while enabled.
#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"
#include "ui/effects/EffectTools.h"

class UIExpand : public platform::Component {
  PRECINCT_COMPONENT(UIExpand)
 public:
  float duration = 0.0f;
  float delay = 0.0f;
  glm::vec3 toSize{1.0f};
  float delayWait = 0.0f;  // the rest in use, taken from delay at each enabling

  void onEnable() override;

 private:
  platform::Routine Expand();
  uifx::OwnRoutine routine_;
};
