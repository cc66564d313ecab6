#pragma once
// One screw of the bomb's cover. The press is the kit's PressToMove on the same object (only the level's
// own presses, only in play); this keeps the screw's state and tells the cover.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class BombOpeningCage;
struct PressToMoveDef;

class BombScrew : public platform::Component {
  PRECINCT_COMPONENT(BombScrew)
 public:
  static constexpr float kOutZ = -0.05f;  // local
  static constexpr float kSeconds = 0.5f;

  platform::Ref<BombOpeningCage> bombOpeningCage;
  bool done = false;

  // The press that loosens a screw, counted by the cover's group.
  static PressToMoveDef pressDef(platform::Object& cover);
  void onCloned(const platform::CloneMap& map) override;
};
