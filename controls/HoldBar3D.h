#pragma once
// A 3D hold meter: a row of segment renderers and a pointer that turns about its z axis. Held, the
// pointer turns towards +holeRangeLimit, released towards −holeRangeLimit; every held frame lowers
// the level's levelDifficultySpeed. Before play the pointer swings idly across greenRange.
// PrePareBar widens the green run of segments (material and "green" tag) for easy levels.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "controls/Meter3DIndicator.h"
#include "core/LevelManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

class HoldBar3D : public platform::Component {
  PRECINCT_COMPONENT(HoldBar3D)
 public:
  platform::Ref<platform::Object> pointer;
  glm::vec2 greenRange{-7.0f, 7.0f};  // degrees
  float holeRangeLimit = 19.0f;       // degrees
  float speed = 5.0f;                 // degrees per second
  std::vector<platform::Ref<platform::MeshRenderer>> renderers;
  std::shared_ptr<platform::Material> greenMat;
  std::shared_ptr<platform::Material> redMat, yellowMAt;  // the scene's own segment colours
  platform::RoutineHandle movingPointer;
  glm::vec3 currentScale{1.0f};
  bool pressed = false;
  bool isStarted = false;
  platform::Ref<LevelManager> levelManager;
  platform::Ref<Meter3DIndicator> meter3DIndicator;

  void StartHoldBar();
  void StopMovingBar();
  void OnPointerClicked() { pressed = true; }
  void OnPointerRelease() { pressed = false; }
  void PrePareBar(int difficulty);

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onUpdate() override;

  static constexpr float kOpenTime = 0.5f;
  static constexpr float kSwingMoveTime = 0.8f;
  static constexpr float kSwingLegTime = 1.0f;
  static constexpr float kLevelRate = 0.5f;

 private:
  platform::Routine OpenMeter();
  platform::Routine SwingPointer();
  float frameTime() const;
  void colourSegments(size_t first, size_t last);

  platform::RoutineHandle opening_;
};
