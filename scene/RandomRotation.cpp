/*
 * Slerps from a start rotation to a drawn target by timer * kTurnRate: 1 s gives 0.5, half the
 * turn, and 2 s gives 1.
 */
#include "scene/RandomRotation.h"

#include "platform/runtime/Random.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

glm::quat RandomRotation::draw() {
  platform::Random& random = world().random();
  const float x = random.value() * rotRange;
  const float y = random.value() * rotRange;
  const float z = random.value() * rotRange;
  return platform::eulerToQuat({x, y, z});
}

void RandomRotation::onStart() {
  startRot = transform().rotation();
  RandomRot = draw();
}

void RandomRotation::onUpdate() {
  if (timer > kPeriod) {
    timer = 0.0f;
    RandomRot = draw();
    // The next turn starts from the orientation reached, so the object does not jump.
    startRot = transform().rotation();
  }
  timer += world().time().deltaTime;
  transform().setRotation(platform::slerp(startRot, RandomRot, timer * kTurnRate));
}
