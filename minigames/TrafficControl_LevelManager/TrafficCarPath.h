#pragma once
// One per car: the car's route as the level sees it. The car's GroundPathDrawer draws it (a press must
// begin on this car); this keeps whether a route is drawn, sends the car off, and tints the line and the
// car's arrow with the car's colour.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "minigames/kit/GroundPathDrawer.h"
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
  static constexpr int kPointVibrationMs = 3;

  platform::Ref<TrafficCarMover> trafficCarMover;
  platform::Ref<GroundPathDrawer> drawer;
  platform::Ref<platform::LineRenderer> lineRenderer;  // the drawer's line
  bool pathDrawn = false;
  glm::vec4 CarColor{1.0f, 1.0f, 1.0f, 1.0f};
  platform::Ref<platform::SpriteRenderer> targetSprite;
  platform::Ref<platform::Object> carPoint;
  platform::Ref<TrafficControl_LevelManager> levelManager;

  void onStart() override;

  glm::vec3 GetCarPos() const;
  void ChangePos(const glm::vec3& carPos, const glm::vec3& endPos, bool isRight);
  void AllowToReDraw();
  void MoveCar();
  void ResetLinePath();
  void MoveEndNoWin();
  // The drawer's lift: a route needs two points at least.
  void DrawingReleased();

  // The arrow's parent: the car's target, carrying the "end" trigger.
  platform::Object* target() const;
};
