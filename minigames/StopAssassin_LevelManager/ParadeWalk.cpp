/*
 * Moves its object along local x and, past a bound, clamps it there and reverses, so the next step
 * leads back inside.
 */
#include "minigames/StopAssassin_LevelManager/ParadeWalk.h"

#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void ParadeWalk::onUpdate() {
  glm::vec3 p = transform().localPosition();
  p.x += direction_ * speed * world().time().deltaTime;
  if (p.x > maxX || p.x < minX) {
    p.x = p.x > maxX ? maxX : minX;
    direction_ = -direction_;
  }
  transform().setLocalPosition(p);
}
