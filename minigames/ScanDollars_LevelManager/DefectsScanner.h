#pragma once
// The scanner: a drag tool like the glass that also hides its hand icon and shows its scan shadow while
// it is held.
#include "minigames/ScanDollars_LevelManager/DragTool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class DefectsScanner : public platform::Component {
  PRECINCT_COMPONENT(DefectsScanner)
 public:
  static constexpr glm::vec3 kPressEuler{-50.0f, -100.0f, 180.0f};
  glm::vec2 zClamp{-0.08f, 0.15f};
  glm::vec3 holdOffset{0.0f};
  platform::Ref<platform::SpriteRenderer> handIcon;  // may be empty
  platform::Ref<platform::Object> ScanShadow;
  bool isDraging = false;

  FingerFollower& Connect(uint32_t toolLayers);
  void showHeld(bool held);
};
