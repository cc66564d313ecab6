/*
 * Pours sprinkles by copying a random template to a random point in a box at a timed rate while a
 * public flag is on, and flies the jar back to where it stood at start.
 */
#include "minigames/Donutes_LevelManager/SweetHolder.h"

#include <glm/gtc/quaternion.hpp>

#include "minigames/kit/ArcFlight.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void SweetHolder::onStart() { startPos = transform().position(); }

void SweetHolder::onUpdate() {
  if (!Spawn) return;
  spawnTime += world().time().deltaTime;
  if (spawnTime <= kSpawnInterval) return;
  // The surplus time is dropped, so one long frame yields one sprinkle: 0.35 s gives one, not
  // three.
  spawnTime = 0.0f;
  spawnOne();
}

void SweetHolder::spawnOne() {
  std::vector<platform::Object*> templates;
  for (const auto& t : sweetTemplates) {
    // Empty references are left out here, so the random index below cannot land on a null
    // template.
    if (platform::Object* o = t.get()) templates.push_back(o);
  }
  platform::Collider* area = spawnArea.get();
  if (templates.empty() || !area) {
    if (!warned_) platform::log::warning(kNoTemplatesMessage);
    warned_ = true;
    return;
  }
  platform::Random& random = world().random();
  platform::Object& source =
      *templates[static_cast<size_t>(random.range(0, static_cast<int>(templates.size())))];
  const platform::Bounds box = area->bounds();
  const glm::vec3 at{random.range(box.min.x, box.max.x), random.range(box.min.y, box.max.y),
                     random.range(box.min.z, box.max.z)};
  // The copy becomes a sibling of the jar, not its child, so sprinkles do not ride along when the
  // jar glides back.
  platform::Object& sprinkle = world().instantiate(source, object().parent());
  sprinkle.transform().setPositionAndRotation(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  sprinkle.setActive(true);
  ++spawned_;
}

platform::Routine SweetHolder::ReturnToInitialPos() {
  co_await arcFlight(transform(), {.to = startPos,
                                   .seconds = kReturnSeconds,
                                   .toRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                   .turn = TurnBlend::Slerp});
}
