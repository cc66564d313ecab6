#pragma once
// The sweets station: a tap on a jar turns it upside down over the donut, which moves under it; for five
// seconds the jar pours sprinkles while the finger drags it within a small box, then it goes back.
#include <cstdint>

#include <glm/vec2.hpp>

#include "core/LevelManager.h"
#include "minigames/Donutes_LevelManager/Donut.h"
#include "minigames/Donutes_LevelManager/SweetHolder.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class DonutSweet : public platform::Component {
  PRECINCT_COMPONENT(DonutSweet)
 public:
  static constexpr float kRayLength = 100.0f;
  static constexpr float kPourSeconds = 5.0f;

  bool canSelect = false;
  bool canPut = false;
  uint32_t syrupLayer = ~0u;
  platform::Ref<platform::Object> sweetActivePos;
  platform::Ref<platform::Object> donutPutPos;
  platform::Ref<Donut> donut;
  glm::vec2 moveXRange{-3.532f, -2.532f};  // world x of the dragged jar
  glm::vec2 moveZRange{0.504f, 0.804f};    // world z of the dragged jar
  platform::Ref<LevelManager> levelManager;
  platform::Ref<SweetHolder> selectedSweet;
  float deltaX = 0.0f;
  float deltaY = 0.0f;
  float castDistance = 0.0f;
  platform::Ref<platform::Camera> mainCamera;

  void onEnable() override;
  void onUpdate() override;

 private:
  void drag(const platform::Touch& touch);
  void CheckToNextStep();
  platform::Routine MoveSweetItem();
  LevelTouch touch_;
  bool dragging_ = false;
};
