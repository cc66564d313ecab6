/*
 * Lets the player draw a route by dragging from the car, then sets the follower going along it. A
 * press must hit playerLayer to open a line; moves then add points where the finger's ray meets
 * targetLayer. Release enables the follower and clears draw, which blocks new lines until
 * AllowToReDraw is called.
 */
#include "minigames/ParkingCar_LevelManager/LineDrawer.h"

#include <glm/geometric.hpp>

#include "minigames/ParkingCar_LevelManager/LineFollower.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/World.h"

void LineDrawer::onStart() {
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  SwipeHintImage* hint = swipeHintImage.get();
  LineFollower* follower = lineFollower.get();
  if (hint && follower) hint->ChangeHandPos(follower->transform().position());
  levelManager = LevelManager::instance.get();
}

void LineDrawer::onUpdate() {
  // Read every frame, so the end of a press is never missed while drawing is off.
  const std::optional<platform::Touch> read = touch_.read(world().input());
  if (!read) return;
  const platform::Touch& touch = *read;
  LevelManager* level = levelManager.get();
  const bool ending =
      touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled;
  // An end or cancel gets past this check even when play has stopped, so a line already begun is
  // still closed.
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
      // lastPos changes just when a point is added, so small moves add up until they pass
      // drawThreshold, and a slow drag still draws.
      if (hit && glm::distance(hit->point, lastPos) > drawThreshold) UpdateLine(hit->point);
      break;
    }
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Canceled:
      // A press that missed the car never set touchBegan, so lifting that finger neither starts
      // the follower nor locks drawing.
      if (touchBegan) TouchRelease();
      break;
    case platform::TouchPhase::Stationary:
      break;
  }
}

void LineDrawer::TouchPressed(glm::vec2 screenPosition) {
  auto* physics = world().system<platform::PhysicsSystem>();
  platform::LineRenderer* line = lineRenderer.get();
  if (!physics || !mainCamera || !line || !startPoint) return;
  if (!physics->raycast(mainCamera->screenPointToRay(screenPosition), kRayLength, playerLayer)) return;
  // Every line starts where the car stands, wherever on the car the finger landed.
  lastPos = startPoint->transform().position();
  line->setPositions({lastPos});
  positionsCount = 1;
  touchBegan = true;
}

void LineDrawer::UpdateLine(const glm::vec3& worldPoint) {
  platform::LineRenderer* line = lineRenderer.get();
  if (!line) return;
  // The count grows before the write because the new point takes the last index: the first drag
  // point makes it 2 and goes to index 1.
  positionsCount += 1;
  line->setPositionCount(positionsCount);
  line->setPosition(positionsCount - 1, worldPoint);
  lastPos = worldPoint;
}

void LineDrawer::TouchRelease() {
  touchBegan = false;
  if (LineFollower* follower = lineFollower.get()) {
    // Enabling again after a finished return restarts the follower; it is disabled by then.
    follower->setEnabled(true);
  }
  draw = false;
}

// Wipes the old line and unlocks drawing; the next press on the car begins again from one point.
void LineDrawer::AllowToReDraw() {
  if (platform::LineRenderer* line = lineRenderer.get()) line->setPositionCount(0);
  positionsCount = 0;
  draw = true;
}
