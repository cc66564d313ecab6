/*
 * Walks a traveller to one point or through several, with one routine at a time held in walk_. The
 * level can ask whether he is still walking and whether he has unfound items. currentPointIndex is
 * read here but not advanced.
 */
#include "minigames/SecurityCheck_LevelManager/SecurityCheckCharacter.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "minigames/SecurityCheck_LevelManager/SecuirityCheckItem.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

void SecurityCheckCharacter::MoveToNextPoint(const glm::vec3& pos) {
  if (currentPointIndex == kGateIndex) {
    for (platform::Ref<SecuirityCheckItem>& item : secuirityCheckItems)
      if (item) item->object().setActive(true);
  }
  // The old walk is stopped first, or two tweens would both set the position.
  stopRoutine(walk_);
  walk_ = startRoutine(MoveTo(pos));
}

void SecurityCheckCharacter::MoveThrowNextPoints(const std::vector<platform::Ref<platform::Object>>& points) {
  // Positions are copied now, so points that move later do not bend the path; empty references are
  // skipped.
  std::vector<glm::vec3> path;
  for (const platform::Ref<platform::Object>& p : points)
    if (p) path.push_back(p->transform().position());
  stopRoutine(walk_);
  walk_ = startRoutine(MoveThrowPoints(std::move(path)));
}

bool SecurityCheckCharacter::carriesHiddenItems() const {
  for (const platform::Ref<SecuirityCheckItem>& item : secuirityCheckItems)
    if (item && !item->done) return true;
  return false;
}

bool SecurityCheckCharacter::walking() const { return world().routines().isRunning(walk_); }

void SecurityCheckCharacter::trigger(const char* name) {
  if (platform::Animator* a = animator.get()) a->setTrigger(name);
}

// The point is taken by value because the routine outlives the call that started it.
platform::Routine SecurityCheckCharacter::MoveTo(glm::vec3 pos) {
  trigger("walk");
  const glm::vec3 start = transform().position();
  co_await platform::tween(kStepSeconds, [&](float k) { transform().setPosition(glm::mix(start, pos, k)); });
  trigger("idle");
}

platform::Routine SecurityCheckCharacter::MoveThrowPoints(std::vector<glm::vec3> points) {
  trigger("walk");
  for (const glm::vec3& point : points) {
    const glm::vec3 start = transform().position();
    const glm::quat from = transform().rotation();
    glm::vec3 ahead = point - start;
    ahead.y = 0.0f;
    // A point straight above or below leaves no direction to normalise, so he keeps his present
    // rotation.
    const glm::quat to = glm::length(ahead) > 1e-5f ? platform::lookRotation(glm::normalize(ahead)) : from;
    co_await platform::tween(kStepSeconds, [&](float k) {
      transform().setPosition(glm::mix(start, point, k));
      // A quaternion and its negative are the same rotation; flipping the sign when the dot
      // product is negative makes him turn the short way.
      transform().setRotation(glm::normalize(glm::mix(from, glm::dot(from, to) < 0.0f ? -to : to, k)));
    });
  }
  trigger("idle");
}
