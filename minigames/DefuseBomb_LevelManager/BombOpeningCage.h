#pragma once
// The bomb's cover. The kit's PressToMoveGroup on the same object counts the screws and slides it off;
// this keeps the cover's state.
#include "platform/runtime/Component.h"

struct PressToMoveGroupDef;

class BombOpeningCage : public platform::Component {
  PRECINCT_COMPONENT(BombOpeningCage)
 public:
  static constexpr float kSlideY = -0.03f;  // local
  static constexpr float kSeconds = 0.5f;

  int screwCount = 4;
  int currentScrews = 0;

  // The group that slides the cover once `screwCount` screws are out.
  static PressToMoveGroupDef groupDef(int screwCount);
  void ScrewFree();
};
