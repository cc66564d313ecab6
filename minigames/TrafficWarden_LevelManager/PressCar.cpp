#include "minigames/TrafficWarden_LevelManager/PressCar.h"

#include <optional>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "core/LevelManager.h"
#include "core/MyObjectPool.h"
#include "minigames/TrafficWarden_LevelManager/WardenLevel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void PressCar::onCloned(const platform::CloneMap& map) { map.remap(rg); }

void PressCar::onEnable() {
  if (!haveInitialSpeed_) {
    initialSpeed_ = speed;
    haveInitialSpeed_ = true;
  }
  resetForRoad();
}

void PressCar::onDisable() {
  // Leaving the road by any way (the "end" trigger, the route's end, the scene going) frees the slot.
  releaseSlot();
  move = false;
}

void PressCar::Respawn(WardenLevel& crossing) {
  releaseSlot();  // a copy the pool hands out while still driving gives its old slot back first
  wardenLevel = &crossing;
  resetForRoad();
  slotHeld_ = true;
}

void PressCar::resetForRoad() {
  currentTargetWay = 1;
  move = true;
  counted_ = false;
  crashed_ = false;
  speed = initialSpeed_;
  acceleration = 0.0f;
  dist = 0.0f;
  hit = {};
  if (!wardenLevel) wardenLevel = WardenLevel::instance;
  // Assigned in place (a conditional expression would copy the route into a temporary on every spawn).
  if (wardenLevel) {
    wayPoints = wardenLevel->wayPoints;
  } else {
    wayPoints.clear();
  }
  if (platform::Rigidbody* body = rg.get()) {
    body->setIsKinematic(true);
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
  if (wayPoints.size() > 1) {
    const glm::vec3 ahead = waypoint(1) - transform().position();
    if (glm::length(glm::vec3(ahead.x, 0.0f, ahead.z)) > 1e-5f)
      transform().setRotation(platform::lookRotation({ahead.x, 0.0f, ahead.z}));
  }
}

void PressCar::releaseSlot() {
  if (!slotHeld_) return;
  slotHeld_ = false;
  if (WardenLevel* crossing = wardenLevel.get()) crossing->CarReachedEnd();
}

glm::vec3 PressCar::waypoint(int index) const {
  const platform::Object* point = wayPoints[static_cast<size_t>(index)].get();
  return point ? point->transform().position() : transform().position();
}

void PressCar::onFixedUpdate() {
  if (!move || !rg || wayPoints.empty()) return;
  probe();
  driveToWaypoint(world().time().fixedDeltaTime);
}

void PressCar::probe() {
  if (!world().system<platform::PhysicsSystem>()) return;
  const float dt = world().time().fixedDeltaTime;
  // The transform, not the body: a copy the pool has just placed is there before its body has moved.
  const glm::vec3 from = transform().position() + glm::vec3(0.0f, probeHeight, 0.0f);
  const glm::vec3 ahead = transform().forward();
  const std::optional<platform::RaycastHit> found = castProbe(from, ahead);
  const platform::RaycastHit* nearest = found ? &*found : nullptr;
  if (nearest) {
    hit = *nearest;
    dist = glm::distance(from, hit.point);  // from the body's origin raised to the probe: the same length
    const bool car = hit.object && hit.object->compareTag("Player");
    // A barrier that came back on with this car already past its stopping line is behind it in effect.
    const bool pastBarrier = !car && dist < kBarrierStandDistance * 0.5f;
    if (!pastBarrier) {
      if (car && dist < kCarSlowFrom) {
        speed = maxSpeed * (1.0f - glm::clamp(kCarStop - dist, 0.0f, 1.0f));
        acceleration = 0.0f;  // pulling away again starts gently
      } else if (!car && dist < kBarrierSlowFrom) {
        speed = maxSpeed * (1.0f - glm::clamp(kBarrierStopFactor - dist / kBarrierSlowFrom, 0.0f, 1.0f));
        acceleration = 0.0f;
      }
      return;
    }
  }
  acceleration += kAccelerationRate * dt;
  speed = glm::mix(speed, maxSpeed, glm::min(acceleration, 1.0f));
}

std::optional<platform::RaycastHit> PressCar::castProbe(const glm::vec3& from, const glm::vec3& ahead) {
  platform::PhysicsSystem& physics = *world().system<platform::PhysicsSystem>();
  const platform::Ray ray{from, ahead};
  // A ray that starts inside the car's own collider does not see it; should it ever, the nearest other
  // hit counts (the rare path that lists every hit).
  std::optional<platform::RaycastHit> nearest = physics.raycast(ray, kProbeLength, stoppableLayers, false);
  if (!nearest || nearest->object != &object()) return nearest;
  nearest.reset();
  for (const platform::RaycastHit& h : physics.raycastAll(ray, kProbeLength, stoppableLayers, false)) {
    if (h.object != &object() && (!nearest || h.distance < nearest->distance)) nearest = h;
  }
  return nearest;
}

void PressCar::driveToWaypoint(float dt) {
  const glm::vec3 target = waypoint(currentTargetWay);
  const glm::vec3 at = transform().position();
  const glm::vec3 next = platform::moveTowards(at, target, speed * dt);
  rg->movePosition(next);
  const glm::vec3 toward{target.x - at.x, 0.0f, target.z - at.z};
  if (glm::length(toward) > 1e-5f) rg->moveRotation(platform::lookRotation(toward));
  if (glm::distance(next, target) >= kWaypointReach) return;
  if (currentTargetWay + 1 < static_cast<int>(wayPoints.size())) {
    currentTargetWay += 1;
    return;
  }
  // The last waypoint: the route is driven. A route whose "end" trigger is missing or misplaced would
  // otherwise send the car round again, through the crossing backwards.
  object().setActive(false);
}

void PressCar::onCollisionEnter(const platform::Collision& collision) {
  if (!move || !collision.compareTag("car")) return;
  move = false;
  crashed_ = true;
  const glm::vec3 point =
      collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
  if (platform::Rigidbody* body = rg.get()) {
    body->setIsKinematic(false);
    body->setVelocity(glm::vec3(0.0f));
    body->addExplosionForce(kExplosionForce, point - glm::vec3(0.0f, kExplosionDrop, 0.0f), kExplosionRadius);
  }
  if (MyObjectPool* pool = MyObjectPool::instance.get())
    pool->SpawnParticleFromPool(WardenLevel::kCrashPool, point);
  if (LevelManager* level = LevelManager::instance.get()) level->reportAction(false);
}

void PressCar::onTriggerEnter(platform::Collider& other) {
  if (other.object().compareTag("end")) {
    object().setActive(false);
  } else if (other.object().compareTag("target") && !counted_ && !crashed_) {
    counted_ = true;
    releaseSlot();  // the slot is the crossing's, freed whether or not play is paused
    if (LevelManager* level = LevelManager::instance.get()) level->reportAction(true);
  }
}
