#pragma once
// Turns an element about the screen axis at `speed` degrees per second, every frame.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/RectTransform.h"

class UIRotateConstant : public platform::Component {
  PRECINCT_COMPONENT(UIRotateConstant)
 public:
  platform::Ref<platform::RectTransform> rectTransform;  // unset: this object
  float speed = 10.0f;

  void onUpdate() override;
};
