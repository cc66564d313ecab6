#include "minigames/CarChase_LevelManager/ChaseEnvironmentMover.h"

#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void ChaseEnvironmentMover::onStart() {
  if (!lastOne && !roadParts.empty()) lastOne = roadParts.back();
}

void ChaseEnvironmentMover::onUpdate() {
  const glm::vec3 step{0.0f, 0.0f, speed * world().time().deltaTime};
  for (platform::Ref<platform::Object>& ref : roadParts) {
    if (platform::Object* part = ref.get())
      part->transform().setPosition(part->transform().position() + step);
  }
  // Recycled only once every section has moved, so one placed behind a far end later in the list does
  // not open a gap of one frame's step each time round the chain.
  for (platform::Ref<platform::Object>& ref : roadParts) {
    platform::Object* part = ref.get();
    platform::Object* far = lastOne.get();
    if (!part || !far || far == part || part->transform().localPosition().z < kRecycleZ) continue;
    const glm::vec3 end = far->transform().localPosition();
    part->transform().setLocalPosition({end.x, end.y, end.z - kSectionSpacing});
    lastOne = part;
  }
}
