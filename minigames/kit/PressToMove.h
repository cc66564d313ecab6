#pragma once
// Tap to unscrew: a press on the object's collider moves it by a local offset over a time, once. A press
// while it moves, or after, does nothing. With a group, the group counts it when its move has ended.
//   screw.addComponent<PressToMove>(PressToMoveDef{.moveBy = {0, 0, -0.05f}, .group = cover});
// Needs the physics system's pointer events (a pointer ray provider); the collider sits on this object.
#include <functional>

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class PressToMove;
class PressToMoveGroup;

struct PressToMoveDef {
  glm::vec3 moveBy{0.0f, 0.0f, -0.05f};  // local offset
  float seconds = 0.5f;
  bool whilePlayingOnly = false;  // screws answer before play and while paused too
  platform::Ref<PressToMoveGroup> group;
  platform::Ref<platform::Object> movedObject;  // what moves (a button's cap); null: this object
  std::function<void(PressToMove&)> onPressed;  // at the press
  std::function<void(PressToMove&)> onMoved;    // when the move has ended
};

class PressToMove : public platform::Component {
  PRECINCT_COMPONENT(PressToMove)
 public:
  PressToMoveDef def;

  PressToMove() = default;
  explicit PressToMove(PressToMoveDef d) : def(std::move(d)) {}

  void onPointerDown(const platform::PointerEvent& e) override;
  // A copy made from a template counts in the copy's own group.
  void onCloned(const platform::CloneMap& map) override;

  // What a press on the collider does (bots and scripted steps call it too); false when already pressed.
  bool press();
  bool pressed() const { return pressed_; }
  bool moving() const;
  // The local position the moved object had when pressed.
  const glm::vec3& restPosition() const { return rest_; }
  // Back to the rest position over the def's time, exactly; it stays pressed.
  platform::Routine moveBack();

 private:
  platform::Transform& moved() const;
  platform::Routine moveOut();

  bool pressed_ = false;
  glm::vec3 rest_{0.0f};
  platform::RoutineHandle move_;
};
