/*
 * Carries one attempt per enable: onEnable records the pose and starts the path, and the attempt
 * then ends on the finish line, at the end of the line or against a cone. The last two start a
 * return routine that restores the recorded pose, calls the drawer's AllowToReDraw and disables
 * the component, so that enabling it again begins a new attempt. return_ holds one such routine at
 * a time. Once arrived_ is set, cone hits no longer count.
 */
#include "minigames/ParkingCar_LevelManager/LineFollower.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/LevelManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void LineFollower::onEnable() {
  startPos = transform().position();
  startRot = transform().rotation();
  canTrigger = true;
  // A line that ran out (or never got a second point) sends the car back to its start.
  path->def.onPathEnd = [this](PathFollower&) { ReachedEndLine(); };
  path->followLine();
}

void LineFollower::ReachedEndLine() {
  stopReturn();
  return_ = startRoutine(ReturnToStart(startPos, startRot));
}

void LineFollower::onTriggerEnter(platform::Collider& other) {
  if (!other.object().compareTag("end") || !canTrigger) return;
  path->stop();
  // A glide back or a knock-back still running would pull the car off the finish line again.
  stopReturn();
  // The body is dynamic here only after a knock; physics would then fight the ease that sets the
  // transform.
  if (platform::Rigidbody* body = rg.get(); body && !body->isKinematic()) {
    body->setIsKinematic(true);
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
  arrived_ = true;
  const platform::Transform& line = other.object().transform();
  startRoutine(ArrivedEndLine(line.position(), line.rotation()));
  if (LevelManager* level = LevelManager::Current("the car's arrival")) level->reportAction(true);
}

void LineFollower::onCollisionEnter(const platform::Collision& collision) {
  platform::Rigidbody* body = rg.get();
  // The first hit makes the body dynamic below, so further cones touched in the same crash stop
  // here and one crash reports one failure.
  if (!collision.compareTag("bad") || !body || !body->isKinematic() || arrived_) return;
  path->stop();
  if (platform::ParticleSystem* fx = collisionParticles.get()) {
    if (!collision.contacts.empty()) fx->transform().setPosition(collision.contacts.front().point);
    fx->play();
  }
  body->setIsKinematic(false);
  // The push grows with the distance between the two centres: 0.4 apart at a power of 400 gives
  // 160.
  const float strength =
      glm::distance(transform().position(), collision.object->transform().position()) * explosionPower;
  const glm::vec3 centre = forcePoint ? forcePoint->transform().position() : transform().position();
  body->addExplosionForce(strength, centre, 1.0f);
  stopReturn();
  return_ = startRoutine(ReturnAfterExplosion());
}

void LineFollower::easeToward(const glm::vec3& pos, const glm::quat& rot, float t) {
  // Each step blends from the current pose, not from the starting one, so the glide closes in
  // quickly; k reaches 1 at kEaseTime and lands exactly on the target.
  const float k = std::min(t / kEaseTime, 1.0f);
  platform::Transform& tr = transform();
  tr.setPosition(glm::mix(tr.position(), pos, k));
  tr.setRotation(platform::nlerp(tr.rotation(), rot, k));
}

platform::Routine LineFollower::ArrivedEndLine(glm::vec3 pos, glm::quat rot) {
  float t = 0.0f;
  do {
    t += world().time().deltaTime;
    easeToward(pos, rot, t);
    co_await platform::waitFrame();
  } while (t < kEaseTime);
}

platform::Routine LineFollower::ReturnToStart(glm::vec3 pos, glm::quat rot) {
  float t = 0.0f;
  co_await platform::waitSeconds(kReturnDelay);
  while (t < kEaseTime) {
    t += world().time().deltaTime;
    easeToward(pos, rot, t);
    co_await platform::waitFrame();
  }
  if (GroundPathDrawer* drawer = lineDrawer.get()) drawer->AllowToReDraw();
  canTrigger = true;
  setEnabled(false);
}

platform::Routine LineFollower::ReturnAfterExplosion() {
  // Reported before the wait, so the crash counts at the impact and not when the car is put back.
  if (LevelManager* level = LevelManager::Current("the car's crash")) level->reportAction(false);
  co_await platform::waitSeconds(kExplosionReturnDelay);
  if (platform::Rigidbody* body = rg.get()) {
    // Kinematic again, the car can follow a path and onCollisionEnter accepts the next crash.
    body->setIsKinematic(true);
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
  transform().setPositionAndRotation(startPos, startRot);
  if (GroundPathDrawer* drawer = lineDrawer.get()) drawer->AllowToReDraw();
  canTrigger = true;
  setEnabled(false);
}

void LineFollower::stopReturn() {
  if (return_) stopRoutine(return_);
  return_ = {};
}
