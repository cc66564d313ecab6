#pragma once
// The marker riding on the HUD's progress bar towards the next wheel.
#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/RectTransform.h"

class FortuneWheelSliderImage : public platform::Component {
  PRECINCT_COMPONENT(FortuneWheelSliderImage)
 public:
  glm::vec2 moveRange{-175.0f, 175.0f};  // anchored x at bar values 0 and 1
  platform::Ref<platform::RectTransform> rectTransform;

  // Bound to the bar's value-changed event.
  void OnWheelSliderValueChanged(float value);
};
