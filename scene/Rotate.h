#pragma once
// Turns its object steadily about a local axis: a turntable, a fan, a beacon.
#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"

class Rotate : public platform::Component {
  PRECINCT_COMPONENT(Rotate)
 public:
  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  float speed = 10.0f;  // degrees per second

  void onUpdate() override;
};
