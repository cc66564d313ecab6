/*
 * Links one car's drawer, mover and arrow to the level. Lifting the finger records whether a route
 * exists and tells the level; MoveCar then enables the mover, and a path that runs out returns
 * through MoveEndNoWin as a bad action. A missing reference skips its step.
 */
#include "minigames/TrafficControl_LevelManager/TrafficCarPath.h"

#include <glm/gtc/quaternion.hpp>

#include "minigames/TrafficControl_LevelManager/TrafficCarMover.h"
#include "minigames/TrafficControl_LevelManager/TrafficControl_LevelManager.h"
#include "platform/runtime/World.h"

void TrafficCarPath::onStart() {
  if (platform::SpriteRenderer* arrow = targetSprite.get()) arrow->setColor(CarColor);
  if (platform::LineRenderer* line = lineRenderer.get()) {
    // The far end is halfway to white: red (1, 0, 0) fades to (1, 0.5, 0.5).
    line->setColors(CarColor, (CarColor + glm::vec4(1.0f)) * 0.5f);
  }
  levelManager = dynamic_cast<TrafficControl_LevelManager*>(LevelManager::instance.get());
}

platform::Object* TrafficCarPath::target() const {
  platform::SpriteRenderer* arrow = targetSprite.get();
  return arrow ? arrow->object().parent() : nullptr;
}

// With neither mover nor car point the result is the origin, which looks like a real position to
// the caller.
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
  // The half turn is added to the current rotation, so a second call with isRight turns the car
  // back.
  if (car) car->transform().setRotation(car->transform().rotation() * halfTurn);
  if (end) end->transform().setRotation(end->transform().rotation() * halfTurn);
}

void TrafficCarPath::DrawingReleased() {
  // A finger lifted before any point was added leaves no route: the car waits for a new path.
  pathDrawn = drawer && drawer->positionsCount() >= 2;
  if (TrafficControl_LevelManager* level = levelManager.get()) level->DrawingEnded();
}

void TrafficCarPath::AllowToReDraw() {
  if (GroundPathDrawer* d = drawer.get()) d->AllowToReDraw();
}

void TrafficCarPath::MoveCar() {
  if (TrafficCarMover* mover = trafficCarMover.get()) mover->setEnabled(true);
  if (GroundPathDrawer* d = drawer.get()) d->draw = false;
}

void TrafficCarPath::ResetLinePath() {
  if (GroundPathDrawer* d = drawer.get()) d->clear();
  // Without this the car would still count as having a route after its line is gone.
  pathDrawn = false;
}

void TrafficCarPath::MoveEndNoWin() {
  if (TrafficControl_LevelManager* level = levelManager.get()) level->reportAction(false);
}
