#pragma once
// A flat hold gauge on a UI bar. While its control is held the pointer slides right, released it
// slides left; keeping the pointer inside the centred green zone raises the level's
// levelDifficultySpeed, anywhere else lowers it. Before play the pointer swings idly.
// Bind a UI control's pointer-down to OnPointerClicked and pointer-up to OnPointerRelease.
#include <glm/vec2.hpp>

#include "core/LevelManager.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"

class HoldBar : public platform::Component {
  PRECINCT_COMPONENT(HoldBar)
 public:
  bool startAutomatically = true;
  platform::Ref<platform::RectTransform> pointer;
  glm::vec2 pointerxRange{-300.0f, 300.0f};
  float speed = 50.0f;  // canvas units per second
  platform::Ref<platform::RectTransform> greenImage;
  platform::Ref<platform::OpacityGroup> canvasGroup;
  platform::Ref<platform::RectTransform> parentRect;
  platform::RoutineHandle movingPointer;
  bool pressed = false;
  bool isStarted = false;
  platform::Ref<LevelManager> levelManager;

  void StartHoldBar();
  void StopMovingBar();
  void OnPointerClicked() { pressed = true; }
  void OnPointerRelease() { pressed = false; }

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  // The held-control step; a bar with other rules overrides it.
  void onUpdate() override;

  static constexpr float kOpenTime = 0.5f;
  static constexpr float kSwingX = 60.0f;
  static constexpr float kSwingMoveTime = 0.8f;
  static constexpr float kSwingLegTime = 1.0f;
  static constexpr float kLevelRate = 0.5f;  // levelDifficultySpeed change per second

 private:
  platform::Routine OpenBar();
  platform::Routine SwingPointer();
  float frameTime() const;
  void setPointerX(float x);
};
