#include "minigames/TrafficControl_LevelManager/TrafficCarMover.h"

#include <glm/geometric.hpp>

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
  PreParePoints();
}

void TrafficCarMover::PreParePoints() {
  wayPoints = lineToFollow ? lineToFollow->positions() : std::vector<glm::vec3>{};
  currentPointIndex = 0;
  if (wayPoints.size() < 2) {
    // No segment to drive: the path is used up before it began, which loses like any short path.
    move = true;
    RechedEndLine();
    return;
  }
  const float height = transform().position().y;
  currrentPoint = wayPoints[0];
  nextPoint = wayPoints[1];
  currrentPoint.y = height;
  nextPoint.y = height;
  // Face along the first segment too, rather than keep the parked heading.
  const glm::vec3 along = nextPoint - transform().position();
  nextRotation = glm::length(along) > 1e-6f ? platform::lookRotation(along) : transform().rotation();
  move = true;
}

void TrafficCarMover::onUpdate() {
  if (move) MoveOnPath();
}

void TrafficCarMover::MoveOnPath() {
  const float dt = world().time().deltaTime;
  platform::Transform& t = transform();
  // moveTowards lands exactly on the point when it is within reach, so the arrival test below holds.
  t.setPosition(platform::moveTowards(t.position(), nextPoint, speed * dt));
  t.setRotation(platform::rotateTowards(t.rotation(), nextRotation, rotSpeed * dt));
  if (glm::distance(t.position(), nextPoint) <= kArriveEpsilon) GetNextPoint();
}

void TrafficCarMover::GetNextPoint() {
  currentPointIndex += 1;
  if (currentPointIndex + 1 >= static_cast<int>(wayPoints.size())) {
    RechedEndLine();
    return;
  }
  const float height = transform().position().y;
  currrentPoint = wayPoints[static_cast<size_t>(currentPointIndex)];
  nextPoint = wayPoints[static_cast<size_t>(currentPointIndex) + 1];
  currrentPoint.y = height;
  nextPoint.y = height;
  const glm::vec3 along = nextPoint - transform().position();
  if (glm::length(along) > 1e-6f) nextRotation = platform::lookRotation(along, glm::vec3(0.0f, 1.0f, 0.0f));
}

void TrafficCarMover::RechedEndLine() {
  if (!move) return;
  move = false;
  if (TrafficCarPath* path = trafficCarPath.get()) path->MoveEndNoWin();
}

void TrafficCarMover::onTriggerEnter(platform::Collider& other) {
  if (!canTrigger || crashed_ || !other.object().compareTag("end")) return;
  TrafficCarPath* path = trafficCarPath.get();
  if (!path || path->target() != &other.object()) return;  // another car's arrow is driven through
  move = false;
  canTrigger = false;  // one arrival per car, however long it stands in the trigger
  if (MyObjectPool* pool = MyObjectPool::instance.get()) {
    pool->SpawnParticleFromPool(kArrivalPoolTag, transform().position());
  }
  if (LevelManager* level = LevelManager::Current("the car's arrival")) level->reportAction(true);
}

void TrafficCarMover::onCollisionEnter(const platform::Collision& collision) {
  if (!collision.compareTag("bad") && !collision.compareTag("Player")) return;
  move = false;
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
