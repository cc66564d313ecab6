#pragma once
// A syrup bowl on the syrup station's shelf, and the colour it ices the donut.
#include <glm/vec4.hpp>

#include "platform/runtime/Component.h"

class SyrupItem : public platform::Component {
  PRECINCT_COMPONENT(SyrupItem)
 public:
  glm::vec4 syrupColor{1.0f};
  glm::vec4 ReturnColor() const { return syrupColor; }
};
