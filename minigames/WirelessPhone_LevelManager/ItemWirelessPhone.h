#pragma once
// One replacement part on the tray: its slot inside the set, its tray place, and whether it is fitted. The
// dragging is the kit's DragOnPlane on the same object; this decides what a drop means for the level.
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class DragOnPlane;
struct DragOnPlaneDef;

class ItemWirelessPhone : public platform::Component {
  PRECINCT_COMPONENT(ItemWirelessPhone)
 public:
  static constexpr float kSnapTolerance = 0.045f;  // on x and on y alike
  static constexpr int kSnapPoolTag = 0;

  platform::Ref<platform::Object> targetPos;
  glm::vec3 startPos{0.0f};
  bool isDone = false;

  // The drag of a part on `layerMask`, carried at the level's drag height, fitted within the tolerance.
  static DragOnPlaneDef dragDef(platform::Object& slot, uint32_t layerMask);

  // Puts the part on its tray place and remembers it as the place it returns to.
  void SetTrayPlace(const glm::vec3& worldPosition);
  bool MousePressed() const { return isDone; }
  // The drop landed within the tolerance of the slot. A part that never followed the finger (a bare tap)
  // goes back instead, wherever it lay.
  void Fitted(DragOnPlane& drag);

 private:
  DragOnPlane* drag() const;
};
