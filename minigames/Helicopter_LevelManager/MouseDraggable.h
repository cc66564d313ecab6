#pragma once
// Lets the pointer pull a rigid body: pressed, the body is drawn towards the finger's point at the
// depth it was pressed at (force ×50, speed ×0.8 a step) until the finger lifts.
#include <glm/vec3.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class MouseDraggable : public platform::Component {
  PRECINCT_COMPONENT(MouseDraggable)
 public:
  static constexpr float kPull = 50.0f;
  static constexpr float kKeepSpeed = 0.8f;

  glm::vec3 screenPoint{0.0f};
  glm::vec3 offset{0.0f};
  bool dragging = false;
  platform::Ref<platform::Rigidbody> rigid;

  void onCreate() override;
  void onPointerDown(const platform::PointerEvent& event) override;
  void onPointerUp(const platform::PointerEvent& event) override;
  void onFixedUpdate() override;

 private:
  glm::vec3 pointerWorld() const;
};
