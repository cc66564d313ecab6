#pragma once
// The magnifying glass: a drag tool over the table; its lens shows the defect marks it passes over.
#include "minigames/ScanDollars_LevelManager/DragTool.h"
#include "platform/runtime/Component.h"

class MagnificationGlass : public platform::Component {
  PRECINCT_COMPONENT(MagnificationGlass)
 public:
  static constexpr glm::vec3 kPressEuler{-40.0f, 0.0f, -20.0f};
  glm::vec2 zClamp{-0.1f, 0.1f};
  glm::vec3 holdOffset{0.0f};
  bool isDraging = false;

  // Adds the follower that moves the glass, picked on `toolLayers`.
  FingerFollower& Connect(uint32_t toolLayers);
  void showHeld(bool held) { isDraging = held; }
};
