#include "minigames/TrafficControl_LevelManager/TrafficCarPath.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Vibration.h"
#include "minigames/TrafficControl_LevelManager/TrafficCarMover.h"
#include "minigames/TrafficControl_LevelManager/TrafficControl_LevelManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/World.h"

void TrafficCarPath::onStart() {
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  if (platform::SpriteRenderer* arrow = targetSprite.get()) arrow->setColor(CarColor);
  if (platform::LineRenderer* line = lineRenderer.get()) {
    line->setColors(CarColor, (CarColor + glm::vec4(1.0f)) * 0.5f);
  }
  levelManager = dynamic_cast<TrafficControl_LevelManager*>(LevelManager::instance.get());
}

platform::Object* TrafficCarPath::target() const {
  platform::SpriteRenderer* arrow = targetSprite.get();
  return arrow ? arrow->object().parent() : nullptr;
}

glm::vec3 TrafficCarPath::GetCarPos() const {
  if (TrafficCarMover* mover = trafficCarMover.get()) return mover->transform().position();
  return carPoint ? carPoint->transform().position() : glm::vec3(0.0f);
}

void TrafficCarPath::ChangePos(const glm::vec3& carPos, const glm::vec3& endPos, bool isRight) {
  platform::Object* car = carPoint.get();
  platform::Object* end = target();
  if (car) car->transform().setPosition(carPos);
  if (end) end->transform().setPosition(endPos);
  if (!isRight) return;
  const glm::quat halfTurn = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  if (car) car->transform().setRotation(car->transform().rotation() * halfTurn);
  if (end) end->transform().setRotation(end->transform().rotation() * halfTurn);
}

void TrafficCarPath::onUpdate() {
  // Read every frame, so the end of a press is never missed while drawing is off.
  const std::optional<platform::Touch> read = touch_.read(world().input());
  if (!read) return;
  const platform::Touch& touch = *read;
  TrafficControl_LevelManager* level = levelManager.get();
  const bool ending =
      touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled;
  if (!ending && (!level || !level->isPlaying || !draw)) return;
  switch (touch.phase) {
    case platform::TouchPhase::Began:
      TouchPressed(touch.position);
      break;
    case platform::TouchPhase::Moved: {
      if (!touchBegan || !mainCamera) break;
      auto* physics = world().system<platform::PhysicsSystem>();
      if (!physics) break;
      const auto hit =
          physics->raycast(mainCamera->screenPointToRay(touch.position), kRayLength, targetLayer);
      if (hit && glm::distance(hit->point, lastPos) > drawThreshold) UpdateLine(hit->point);
      break;
    }
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Canceled:
      if (touchBegan) TouchRelease();
      break;
    case platform::TouchPhase::Stationary:
      break;
  }
}

void TrafficCarPath::TouchPressed(glm::vec2 screenPosition) {
  auto* physics = world().system<platform::PhysicsSystem>();
  platform::LineRenderer* line = lineRenderer.get();
  platform::Object* car = carPoint.get();
  if (!physics || !mainCamera || !line || !car) return;
  const auto hit = physics->raycast(mainCamera->screenPointToRay(screenPosition), kRayLength, playerLayer);
  if (!hit || !hit->object) return;
  // The ray may hit a part of the car; the car is the anchor or one of its ancestors.
  bool own = false;
  for (platform::Object* o = hit->object; o; o = o->parent()) {
    if (o == car) own = true;
  }
  if (!own) return;
  if (lastPos == glm::vec3(0.0f)) lastPos = car->transform().position();
  line->setPositions({lastPos});
  positionsCount = 1;
  touchBegan = true;
}

void TrafficCarPath::UpdateLine(const glm::vec3& worldPoint) {
  platform::LineRenderer* line = lineRenderer.get();
  if (!line) return;
  Vibrate(world(), kPointVibrationMs);
  positionsCount += 1;
  line->setPositionCount(positionsCount);
  line->setPosition(positionsCount - 1, worldPoint);
  lastPos = worldPoint;
}

void TrafficCarPath::TouchRelease() {
  touchBegan = false;
  // A finger lifted before any point was added leaves no route: the car waits for a new path.
  pathDrawn = positionsCount >= 2;
  if (TrafficControl_LevelManager* level = levelManager.get()) level->DrawingEnded();
}

void TrafficCarPath::AllowToReDraw() {
  if (platform::LineRenderer* line = lineRenderer.get()) line->setPositionCount(0);
  positionsCount = 0;
  draw = true;
}

void TrafficCarPath::MoveCar() {
  if (TrafficCarMover* mover = trafficCarMover.get()) mover->setEnabled(true);
  draw = false;
}

void TrafficCarPath::ResetLinePath() {
  if (platform::LineRenderer* line = lineRenderer.get()) line->setPositionCount(0);
  positionsCount = 0;
  lastPos = glm::vec3(0.0f);
  pathDrawn = false;
}

void TrafficCarPath::MoveEndNoWin() {
  if (TrafficControl_LevelManager* level = levelManager.get()) level->reportAction(false);
}
