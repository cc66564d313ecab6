#pragma once
// The defect mark of a fake note: placed at a random spot near its parent's origin and turned a random
// whole number of degrees, once, when it first becomes active.
#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"

class DefectOnDollar : public platform::Component {
  PRECINCT_COMPONENT(DefectOnDollar)
 public:
  glm::vec2 randXZpos{0.005f, 0.0012f};  // half-ranges of local x and local z

  void onStart() override { RandomizePosition(); }
  void RandomizePosition();
};
