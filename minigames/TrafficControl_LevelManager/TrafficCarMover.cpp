#include "minigames/TrafficControl_LevelManager/TrafficCarMover.h"

#include "core/LevelManager.h"
#include "core/MyObjectPool.h"
#include "minigames/TrafficControl_LevelManager/TrafficCarPath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ForceMode.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void TrafficCarMover::onEnable() {
  canTrigger = true;
  // A path used up before the arrow (or with no segment at all) loses, like any short path.
  path->def.onPathEnd = [this](PathFollower&) { ReachedEndLine(); };
  path->followLine();
}

void TrafficCarMover::ReachedEndLine() {
  if (TrafficCarPath* p = trafficCarPath.get()) p->MoveEndNoWin();
}

void TrafficCarMover::onTriggerEnter(platform::Collider& other) {
  if (!canTrigger || crashed_ || !other.object().compareTag("end")) return;
  TrafficCarPath* route = trafficCarPath.get();
  if (!route || route->target() != &other.object()) return;  // another car's arrow is driven through
  path->stop();
  canTrigger = false;  // one arrival per car, however long it stands in the trigger
  if (MyObjectPool* pool = MyObjectPool::instance.get()) {
    pool->SpawnParticleFromPool(kArrivalPoolTag, transform().position());
  }
  if (LevelManager* level = LevelManager::Current("the car's arrival")) level->reportAction(true);
}

void TrafficCarMover::onCollisionEnter(const platform::Collision& collision) {
  if (!collision.compareTag("bad") && !collision.compareTag("Player")) return;
  path->stop();
  const glm::vec3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  if (MyObjectPool* pool = MyObjectPool::instance.get()) pool->SpawnParticleFromPool(kCrashPoolTag, at);
  if (platform::Rigidbody* body = rg.get()) {
    // Parked cars are held still by constraints so contacts report; a crash lets the car fly.
    body->setIsKinematic(false);
    body->setConstraints(platform::RigidbodyConstraints::None);
    body->setUseGravity(true);
    body->addExplosionForce(explosionPower, at, kExplosionRadius);
  }
  crashed_ = true;
  if (LevelManager* level = LevelManager::Current("the car's crash")) level->reportAction(false);
}
