#pragma once
// One puzzle piece: where it belongs, where it was scattered, and whether it has snapped in.
#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class DragPuzzleItem : public platform::Component {
  PRECINCT_COMPONENT(DragPuzzleItem)
 public:
  static constexpr float kSnapTolerance = 0.075f;  // on x and on y alike

  platform::Ref<platform::Object> targetPos;
  glm::vec3 startPos{0.0f};
  bool isDone = false;

  void onCloned(const platform::CloneMap& map) override;

  // Puts the piece on its scattered spot and remembers it as the place it returns to.
  void ScatterTo(const glm::vec3& position);
  bool MousePressed() const { return isDone; }
  void MouseReleased();
  bool CheckRightPos() const;
};
