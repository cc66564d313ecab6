#pragma once
// One screw of the walkie-talkie's back cover: a press on it backs it out once; the cover counts it.
#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class OpeningWirelessPhone;

class ScrewWirelessPhone : public platform::Component {
  PRECINCT_COMPONENT(ScrewWirelessPhone)
 public:
  static constexpr glm::vec3 kOutBy{0.0f, 0.0f, -0.5f};  // local: out of its hole
  static constexpr float kSeconds = 0.5f;

  platform::Ref<OpeningWirelessPhone> openingWirelessPhone;
  bool done = false;
  glm::vec3 startPos{0.0f};

  // Only a press of the level's own (not one the UI took) while the level plays.
  void onPointerDown(const platform::PointerEvent& e) override;
  void ReturnSccrew();

 private:
  platform::Routine Unscrew();
  platform::Routine ScrewBackIn();
};
