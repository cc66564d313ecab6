#pragma once
// One replacement part on the tray: its slot inside the set, its tray place, and whether it is fitted.
#include <glm/vec3.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class ItemWirelessPhone : public platform::Component {
  PRECINCT_COMPONENT(ItemWirelessPhone)
 public:
  static constexpr float kSnapTolerance = 0.045f;  // on x and on y alike
  static constexpr int kSnapPoolTag = 0;

  platform::Ref<platform::Object> targetPos;
  glm::vec3 startPos{0.0f};
  bool isDone = false;

  // Puts the part on its tray place and remembers it as the place it returns to.
  void SetTrayPlace(const glm::vec3& worldPosition);
  bool MousePressed() const { return isDone; }
  // `dragged`: the finger moved the part; a bare tap never fits it, wherever it lies.
  void MouseReleased(bool dragged);
  bool NearSlot() const;
};
