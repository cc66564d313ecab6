#pragma once
// A needle with a trigger volume: remembers the colour of the last zone it touched, read from the
// zone's tag ("green", "yellow", "red"). Needs a kinematic Rigidbody so static zones pair with it.
#include "controls/ColorSelect.h"
#include "platform/runtime/Component.h"

class Meter3DIndicator : public platform::Component {
  PRECINCT_COMPONENT(Meter3DIndicator)
 public:
  ColorSelect colorSelect = ColorSelect::red;

  ColorSelect CheckState() const { return colorSelect; }
  // True while the last zone touched was green.
  bool CheckGreen() const { return colorSelect == ColorSelect::green; }

  void onTriggerStay(platform::Collider& other) override;
};
