/*
 * Scatters the mark within plus or minus randXZpos, whose y is the range for local z, and keeps
 * its local height.
 */
#include "minigames/ScanDollars_LevelManager/DefectOnDollar.h"

#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void DefectOnDollar::RandomizePosition() {
  platform::Random& random = world().random();
  glm::vec3 p = transform().localPosition();
  p.x = random.range(-randXZpos.x, randXZpos.x);
  p.z = random.range(-randXZpos.y, randXZpos.y);
  transform().setLocalPosition(p);
  transform().setLocalEulerAngles({90.0f, static_cast<float>(random.range(0, 360)), 0.0f});
}
