/*
 * Runs one routine that slides the holder in z and another that folds it down and back after a
 * hit. The two can overlap because one writes only position and the other only rotation. Both act
 * on the parent found at start; without one the target neither slides nor falls.
 */
#include "minigames/ShootingTarget_LevelManager/PaperTarget.h"

#include <glm/geometric.hpp>

#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

namespace {

// Normalised blend, the short way round.
glm::quat nlerp(const glm::quat& a, const glm::quat& b, float k) {
  // b and -b describe the same rotation; a negative dot product means -b is the nearer one.
  const glm::quat to = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - k) + to * k);
}

}  // namespace

void PaperTarget::onStart() {
  shotRot = glm::angleAxis(glm::radians(kDownAngle), glm::vec3(1.0f, 0.0f, 0.0f));
  parent = object().parent();
  if (parent) startRoutine(LerpZPos());
}

void PaperTarget::onCollisionEnter(const platform::Collision& collision) {
  if (collision.compareTag("bullet")) ClosePaper();
}

void PaperTarget::ClosePaper() {
  if (down_ || !parent) return;
  startRoutine(ClosePaperAnim(shotRot));
}

void PaperTarget::setHolderZ(float z) {
  if (platform::Object* holder = parent.get()) {
    glm::vec3 p = holder->transform().localPosition();
    p.z = z;
    holder->transform().setLocalPosition(p);
  }
}

platform::Routine PaperTarget::LerpZPos() {
  for (;;) {
    // One duration serves both directions, so a full round takes 2 to 6 seconds.
    const float w = world().random().range(1.0f, 3.0f);
    co_await platform::tween(w, [&](float k) { setHolderZ(ZRange.x + (ZRange.y - ZRange.x) * k); });
    co_await platform::tween(w, [&](float k) { setHolderZ(ZRange.y + (ZRange.x - ZRange.y) * k); });
  }
}

platform::Routine PaperTarget::ClosePaperAnim(glm::quat torotation) {
  down_ = true;
  if (platform::Collider* c = myCollider.get()) c->setEnabled(false);
  platform::Transform& holder = parent->transform();
  // Kept so that the paper returns to exactly the pose it had before the hit.
  const glm::quat start = holder.localRotation();
  co_await platform::tween(kFlipSeconds,
                           [&](float k) { holder.setLocalRotation(nlerp(start, torotation, k)); });
  holder.setLocalRotation(torotation);
  co_await platform::waitSeconds(world().random().range(closeWaitRange.x, closeWaitRange.y));
  co_await platform::tween(kFlipSeconds,
                           [&](float k) { holder.setLocalRotation(nlerp(torotation, start, k)); });
  holder.setLocalRotation(start);
  // With the default waits this comes 0.7 to 1.3 seconds after the fold began.
  if (platform::Collider* c = myCollider.get()) c->setEnabled(true);
  down_ = false;
}
