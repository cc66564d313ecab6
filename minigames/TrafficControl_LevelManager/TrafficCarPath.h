#pragma once
// One per car: turns the first touch into the car's path (it must begin on this car), owns the line
// the car will follow, and tints the line and the car's arrow with the car's colour.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "minigames/kit/LevelTouch.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

class TrafficCarMover;
class TrafficControl_LevelManager;

class TrafficCarPath : public platform::Component {
  PRECINCT_COMPONENT(TrafficCarPath)
 public:
  static constexpr float kRayLength = 100.0f;
  static constexpr int kPointVibrationMs = 3;

  platform::Ref<TrafficCarMover> trafficCarMover;
  platform::Ref<platform::LineRenderer> lineRenderer;
  bool draw = true;
  bool pathDrawn = false;
  glm::vec4 CarColor{1.0f, 1.0f, 1.0f, 1.0f};
  platform::Ref<platform::SpriteRenderer> targetSprite;
  platform::Ref<platform::Camera> mainCamera;
  uint32_t targetLayer = 0;
  uint32_t playerLayer = 0;
  float drawThreshold = 0.1f;
  platform::Ref<platform::Object> carPoint;
  glm::vec3 lastPos{0.0f};
  int positionsCount = 0;
  bool touchBegan = false;
  platform::Ref<TrafficControl_LevelManager> levelManager;

  void onStart() override;
  void onUpdate() override;

  glm::vec3 GetCarPos() const;
  void ChangePos(const glm::vec3& carPos, const glm::vec3& endPos, bool isRight);
  void AllowToReDraw();
  void MoveCar();
  void ResetLinePath();
  void MoveEndNoWin();

  // The arrow's parent: the car's target, carrying the "end" trigger.
  platform::Object* target() const;

 private:
  void TouchPressed(glm::vec2 screenPosition);
  void UpdateLine(const glm::vec3& worldPoint);
  void TouchRelease();

  LevelTouch touch_;
};
