#pragma once
// Turns its object steadily about a local axis: the turntable under the showcase's meshes.
#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

class Spin : public platform::Component {
  PRECINCT_COMPONENT(Spin)
 public:
  explicit Spin(glm::vec3 degreesPerSecond = {0.0f, 45.0f, 0.0f}) : speed_(degreesPerSecond) {}
  void onUpdate() override { object().transform().rotate(speed_ * world().time().deltaTime); }

 private:
  glm::vec3 speed_;
};
