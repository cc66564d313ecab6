/*
 * Moves the helicopter each frame while the level is playing: time sets x, the finger sets whether
 * y falls or rises. Once the time is used up it completes the level, and a separate routine does
 * the closing climb.
 */
#include "minigames/Helicopter_LevelManager/HelicopterController.h"

#include <algorithm>

#include "core/Vibration.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void HelicopterController::onStart() { levelManager = LevelManager::instance.get(); }

void HelicopterController::climb(float dt, float direction) {
  glm::vec3 p = transform().localPosition();
  // movingRange.x must not exceed movingRange.y, or clamp has no defined result.
  p.y = std::clamp(p.y + dt * verticalSpeed * direction, movingRange.x, movingRange.y);
  transform().setLocalPosition(p);
}

void HelicopterController::onUpdate() {
  // The finger is read every frame, so a lift behind a pause is not missed.
  if (const std::optional<platform::Touch> touch = touch_.read(world().input())) {
    if (touch->phase == platform::TouchPhase::Began) touchPressed = true;
    if (touch->phase == platform::TouchPhase::Ended || touch->phase == platform::TouchPhase::Canceled)
      touchPressed = false;
  }
  LevelManager* level = levelManager.get();
  if (!level || !level->isPlaying) return;
  if (touch_.following()) Vibrate(world(), kHoldBuzzMs);

  const float dt = world().time().deltaTime;
  movingFloat += dt * HeliSpeed;
  if (movingFloat > 1.0f) level->LevelCompleted();  // the flight is over
  glm::vec3 p = transform().localPosition();
  if (startPoint && endpoint) {
    const float a = startPoint->transform().position().x, b = endpoint->transform().position().x;
    p.x = a + (b - a) * std::min(movingFloat, 1.0f);
  }
  // Stored before climb, which reads the position afresh and would otherwise work from the old x.
  transform().setLocalPosition(p);
  climb(dt, touchPressed ? -1.0f : 1.0f);
}

void HelicopterController::LevelCompleted() { startRoutine(LevelCompltedHeli()); }

platform::Routine HelicopterController::LevelCompltedHeli() {
  float t = 0.0f;
  do {
    // onUpdate leaves the helicopter alone once the level is not playing, so this routine moves
    // it, one step per frame and at least once.
    climb(world().time().deltaTime, 1.0f);
    co_await platform::waitFrame();
    t += world().time().deltaTime;
  } while (t < kEndClimbSeconds);
}
