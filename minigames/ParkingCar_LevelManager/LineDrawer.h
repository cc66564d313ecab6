#pragma once
// Turns the first touch into the line the car will follow: it must begin on the car, and every new
// point is a ground hit farther than drawThreshold from the last one.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "ui/hints/SwipeHintImage.h"

class LineFollower;

class LineDrawer : public platform::Component {
  PRECINCT_COMPONENT(LineDrawer)
 public:
  static constexpr float kRayLength = 100.0f;

  platform::Ref<SwipeHintImage> swipeHintImage;  // parked over the car
  platform::Ref<LineFollower> lineFollower;
  platform::Ref<platform::LineRenderer> lineRenderer;
  bool draw = false;
  platform::Ref<platform::Camera> mainCamera;
  uint32_t targetLayer = 0;
  uint32_t playerLayer = 0;
  float drawThreshold = 0.1f;
  platform::Ref<platform::Object> startPoint;
  glm::vec3 lastPos{0.0f};
  int positionsCount = 0;
  bool touchBegan = false;
  platform::Ref<LevelManager> levelManager;

  void onStart() override;
  void onUpdate() override;

  void AllowToReDraw();

 private:
  void TouchPressed(glm::vec2 screenPosition);
  void UpdateLine(const glm::vec3& worldPoint);
  void TouchRelease();

  LevelTouch touch_;
};
