/*
 * Counts time up to an interval drawn once at the start, then launches a sideways tween to a
 * random x and counts again. Swerves last 0.5 seconds and the interval is at least 1, so one
 * normally ends before the next begins.
 */
#include "minigames/CarChase_LevelManager/CarChaseEnemy.h"

#include <glm/common.hpp>

#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

void CarChaseEnemy::onStart() { timeToChange = world().random().range(kMinInterval, kMaxInterval); }

void CarChaseEnemy::onUpdate() {
  if (currentTime > timeToChange) {
    currentTime = 0.0f;
    startRoutine(MoveTo(world().random().range(carXRange.x, carXRange.y)));
  }
  currentTime += world().time().deltaTime;
}

platform::Routine CarChaseEnemy::MoveTo(float xPos) {
  platform::Transform& t = transform();
  const glm::vec3 start = t.position();
  const glm::vec3 end{xPos, start.y, start.z};
  co_await platform::tween(kSwerveSeconds, [&](float k) { t.setPosition(glm::mix(start, end, k)); });
}
