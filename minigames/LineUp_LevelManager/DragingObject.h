#pragma once
// A physics body the player drags with the pointer on a plane facing the camera; kinematic while held.
#include <glm/vec3.hpp>

#include "minigames/kit/LevelTouch.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class DragingObject : public platform::Component {
  PRECINCT_COMPONENT(DragingObject)
 public:
  glm::vec3 holdOffset{0.0f};
  bool isDraging = false;
  platform::Ref<platform::Camera> mainCamera;
  platform::Ref<platform::Rigidbody> rg;
  glm::vec3 screenPoint{0.0f};
  glm::vec3 offset{0.0f};
  uint32_t pickLayers = ~0u;

  void onStart() override;
  void onUpdate() override;

 private:
  void pressed(glm::vec2 pointer);
  void dragged(glm::vec2 pointer);
  void released();
  LevelTouch touch_;
};
