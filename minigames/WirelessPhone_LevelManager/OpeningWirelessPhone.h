#pragma once
// The walkie-talkie's back cover. The kit's PressToMoveGroup on the same object counts its screws and
// slides it aside; this keeps the cover's state, opens the set for the level and closes it at the end.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class ScrewWirelessPhone;
class WirelessPhone_LevelManager;
struct PressToMoveGroupDef;

class OpeningWirelessPhone : public platform::Component {
  PRECINCT_COMPONENT(OpeningWirelessPhone)
 public:
  static constexpr glm::vec3 kSlideBy{-0.03f, 0.0f, 0.0f};  // local
  static constexpr float kSeconds = 0.5f;

  std::vector<platform::Ref<ScrewWirelessPhone>> screws;
  int currentScrews = 0;
  glm::vec3 startPos{0.0f};
  platform::Ref<WirelessPhone_LevelManager> wirelessPhone_LevelManager;

  // The group that slides the cover once every screw is out.
  static PressToMoveGroupDef groupDef();

  void onStart() override;
  void ScrewFree();
  bool opened() const;
  // Closes the cover, then screws every screw back in (not waited for).
  platform::Routine ReturnCage();
};
