#pragma once
// One puzzle piece: where it belongs, where it was scattered, and whether it has snapped in. The dragging
// is the kit's DragOnPlane on the same object; this decides what a drop means for the level.
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class DragOnPlane;
struct DragOnPlaneDef;

class DragPuzzleItem : public platform::Component {
  PRECINCT_COMPONENT(DragPuzzleItem)
 public:
  static constexpr float kSnapTolerance = 0.075f;  // on x and on y alike

  platform::Ref<platform::Object> targetPos;
  glm::vec3 startPos{0.0f};
  bool isDone = false;
  glm::vec3 droppedAt{0.0f};  // where the finger let the piece go, before it snapped

  // The drag of a piece on `layerMask`, lifted to the level's drag height, snapped within the tolerance.
  static DragOnPlaneDef dragDef(platform::Object& slot, uint32_t layerMask);

  void onCloned(const platform::CloneMap& map) override;

  // Puts the piece on its scattered spot and remembers it as the place it returns to.
  void ScatterTo(const glm::vec3& position);
  bool MousePressed() const { return isDone; }
  // The drop landed within the tolerance of the slot.
  void Placed(DragOnPlane& drag);
};
