/*
 * Lets the player choose one jar and move it while it pours. A press that hits a jar starts
 * MoveSweetItem, which brings jar and donut together, opens canPut for the pouring time, sends the
 * jar back and reports the station done before disabling it. Meanwhile onUpdate passes touches to
 * drag as long as canPut holds. Nothing in the class sets canSelect to true, so it must be set
 * from outside before a jar can be chosen.
 */
#include "minigames/Donutes_LevelManager/DonutSweet.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "minigames/kit/ArcFlight.h"
#include "minigames/kit/CameraRay.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void DonutSweet::onEnable() {
  levelManager = LevelManager::instance.get();
  mainCamera = platform::Camera::main(world());
  dragging_ = false;
}

void DonutSweet::onUpdate() {
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  const LevelManager* level = levelManager.get();
  platform::Camera* camera = mainCamera.get();
  if (!touch || !level || !level->isPlaying || !camera) return;
  // A jar is chosen by a tap on it; a finger that only slides onto one chooses nothing.
  if (canSelect && touch->phase == platform::TouchPhase::Began) {
    if (SweetHolder* jar =
            pickComponent<SweetHolder>(world(), *camera, touch->position, syrupLayer, kRayLength)) {
      selectedSweet = jar;
      // Closed before the routine starts, so a second press cannot start another.
      canSelect = false;
      startRoutine(MoveSweetItem());
      return;
    }
  }
  if (canPut) drag(*touch);
}

void DonutSweet::drag(const platform::Touch& touch) {
  SweetHolder* jar = selectedSweet.get();
  if (!jar) return;
  platform::Transform& t = jar->transform();
  const glm::vec3 w = screenToWorld(*mainCamera, touch.position, castDistance);
  switch (touch.phase) {
    case platform::TouchPhase::Began:
      // Keeps the jar's offset from the finger, so it does not jump when touched. With the jar at
      // x -3.0 and the finger at -3.2, deltaX is 0.2; a finger at -2.5 then asks for -2.3, and the
      // default range holds the jar at -2.532.
      deltaX = t.position().x - w.x;
      deltaY = t.position().z - w.y;
      dragging_ = true;
      break;
    case platform::TouchPhase::Moved:
      // A finger already down when pouring began has no offset yet and must press again.
      if (!dragging_) break;
      // The finger's height on the screen moves the jar back and forth over the donut.
      t.setPosition({std::clamp(w.x + deltaX, moveXRange.x, moveXRange.y), t.position().y,
                     std::clamp(w.y + deltaY, moveZRange.x, moveZRange.y)});
      break;
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Canceled:
      dragging_ = false;
      if (sweetActivePos) t.setPosition(sweetActivePos->transform().position());
      break;
    case platform::TouchPhase::Stationary:
      break;
  }
}

platform::Routine DonutSweet::MoveSweetItem() {
  SweetHolder* jar = selectedSweet.get();
  if (!jar || !sweetActivePos || !donutPutPos || !donut || !mainCamera) co_return;
  co_await arcFlight(jar->transform(),
                     {.to = sweetActivePos->transform().position(),
                      .seconds = 0.4f,
                      .toRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)),
                      .turn = TurnBlend::Slerp,
                      .fromRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)});
  co_await platform::waitSeconds(0.4f);
  co_await arcFlight(donut->transform(), {.to = donutPutPos->transform().position(), .seconds = 0.4f});
  co_await platform::waitSeconds(0.2f);
  // Measured once the donut has arrived and before canPut opens, because drag needs this depth to
  // turn finger positions into world positions.
  castDistance = glm::distance(mainCamera->transform().position(), donut->transform().position());
  canPut = true;
  jar->Spawn = true;
  co_await platform::waitSeconds(kPourSeconds);
  canPut = false;
  jar->Spawn = false;
  co_await platform::waitSeconds(0.2f);
  co_await jar->ReturnToInitialPos();
  CheckToNextStep();
}

void DonutSweet::CheckToNextStep() {
  if (LevelManager* level = levelManager.get()) level->reportAction(true);
  setEnabled(false);
}
