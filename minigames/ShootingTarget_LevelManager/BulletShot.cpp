/*
 * Flies a pooled bullet in fixed steps and lets it strike at most once per flight. The ray ahead
 * and the collision callback both lead to the same impact step, and the spent flag makes whichever
 * comes second do nothing. Enabling the object starts a fresh flight.
 */
#include "minigames/ShootingTarget_LevelManager/BulletShot.h"

#include "core/MyObjectPool.h"
#include "minigames/ShootingTarget_LevelManager/PaperTarget.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace {

constexpr glm::vec3 kFlight{0.0f, 0.0f, -1.0f};

// The object that was hit may be a child of the target, so the search climbs the parents; null
// means something else was struck.
PaperTarget* targetOf(platform::Object& o) {
  for (platform::Object* at = &o; at; at = at->parent()) {
    if (PaperTarget* t = at->getComponent<PaperTarget>()) return t;
  }
  return nullptr;
}

}  // namespace

// Without the cancel, a Retire still pending from the last flight would switch off the reused
// bullet.
void BulletShot::onEnable() {
  age_ = 0.0f;
  spent_ = false;
  cancelInvoke("Retire");
}

void BulletShot::onFixedUpdate() {
  if (spent_) return;
  const glm::vec3 from = transform().position();
  // The sweep: whatever lies within this step's travel (and the bullet's own size) is met now.
  if (platform::PhysicsSystem* physics = world().system<platform::PhysicsSystem>()) {
    // With speed 1.0 and radius 0.03 the ray reaches 1.03 ahead of the bullet's centre.
    if (auto hit = physics->raycast(platform::Ray{from, kFlight}, speed + radius, hitLayers)) {
      transform().setPosition(hit->point);
      if (hit->object) impact(hit->point, *hit->object);
      return;
    }
  }
  const glm::vec3 to = from + kFlight * speed;
  if (platform::Rigidbody* body = rg.get()) body->movePosition(to);
  transform().setPosition(to);
  age_ += world().time().fixedDeltaTime;
  if (age_ >= lifetime) retire();
}

void BulletShot::onCollisionEnter(const platform::Collision& collision) {
  if (spent_ || !collision.object) return;
  const glm::vec3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  impact(at, *collision.object);
}

void BulletShot::impact(const glm::vec3& point, platform::Object& other) {
  if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->SpawnParticleFromPool(kImpactPool, point);
  if (PaperTarget* target = targetOf(other)) target->ClosePaper();
  retire();
}

void BulletShot::retire() {
  spent_ = true;
  // Back to the pool after the physics step, not in the middle of it.
  invoke("Retire", 0.0f, [this] { object().setActive(false); });
}
