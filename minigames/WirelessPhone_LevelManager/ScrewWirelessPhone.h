#pragma once
// One screw of the walkie-talkie's back cover. The press itself is the kit's PressToMove on the same
// object (only the level's own presses, only in play); this keeps the screw's state and screws it back.
#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class OpeningWirelessPhone;
class PressToMove;
struct PressToMoveDef;

class ScrewWirelessPhone : public platform::Component {
  PRECINCT_COMPONENT(ScrewWirelessPhone)
 public:
  static constexpr glm::vec3 kOutBy{0.0f, 0.0f, -0.5f};  // local: out of its hole
  static constexpr float kSeconds = 0.5f;

  platform::Ref<OpeningWirelessPhone> openingWirelessPhone;
  bool done = false;
  glm::vec3 startPos{0.0f};

  // The press that backs a screw out, counted by the cover's group.
  static PressToMoveDef pressDef(OpeningWirelessPhone& cover);
  void ReturnSccrew();

 private:
  PressToMove* press() const;
};
