#pragma once
// Slides an element left and right between local x −325 and 325 at `speed` units per second.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/EffectTools.h"

class UIMoveHorizontal : public platform::Component {
  PRECINCT_COMPONENT(UIMoveHorizontal)
 public:
  static constexpr float kTurnX = 325.0f;

  platform::Ref<platform::RectTransform> rectTransform;  // unset: this object's element
  float speed = 1.0f;
  uifx::OwnRoutine moveRoutine;

  void onEnable() override;
  void onDisable() override;

 private:
  platform::Routine Move();
};
