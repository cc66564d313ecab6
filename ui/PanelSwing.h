#pragma once
// A small swing of a HUD element about the screen axis: to fromAngle, over to toAngle, back to rest,
// then a pause, for ever. Starting again replaces the running swing, so pausing always stops it.
#include "platform/runtime/Component.h"
#include "platform/runtime/Routine.h"

class PanelSwing : public platform::Component {
  PRECINCT_COMPONENT(PanelSwing)
 public:
  float duration = 0.4f;
  float delay = 0.2f;
  float fromAngle = -8.0f;
  float toAngle = 8.0f;
  bool startAutomaticly = false;

  void onEnable() override;
  void onDisable() override { PauseEffect(); }

  void StartEffect();
  void PauseEffect();
  bool swinging() const { return static_cast<bool>(swing_); }

 private:
  platform::Routine Swing();
  void setAngle(float degrees);
  platform::RoutineHandle swing_;
};
