#pragma once
// A flat timing gauge: the pointer sweeps to and fro across the bar; a tap inside the green zone
// freezes it and answers true, a tap anywhere else closes the bar, shuffles its pads and reopens it.
// Bind a UI control's tap to OnPointerClicked.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"

class TabBar : public platform::Component {
  PRECINCT_COMPONENT(TabBar)
 public:
  platform::Ref<platform::RectTransform> pointer;
  glm::vec2 pointerxRange{-300.0f, 300.0f};
  float pointerMoveTime = 0.5f;
  float pointerWaitTime = 0.65f;  // start of one sweep to the start of the next
  platform::Ref<platform::RectTransform> greenImage;
  platform::Ref<platform::OpacityGroup> canvasGroup;
  platform::Ref<platform::RectTransform> parentRect;
  bool randomPads = false;
  std::vector<platform::Ref<platform::RectTransform>> pads;
  platform::RoutineHandle movingPointer;

  bool OnPointerClicked();
  void HideBar();
  void ShowBar();

  void onEnable() override;
  void onDisable() override;

  static constexpr float kOpenTime = 0.5f;
  static constexpr float kCloseTime = 0.4f;

 private:
  platform::Routine OpenBar();
  platform::Routine CloseAndReopen();
  platform::Routine Sweep();
  void beginSweep();
  void stopSweep();
  void shufflePads();
  void setLook(float amount);  // opacity and scale together
  float frameTime() const;
};
