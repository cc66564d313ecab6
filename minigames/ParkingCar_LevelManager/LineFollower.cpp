#include "minigames/ParkingCar_LevelManager/LineFollower.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/LevelManager.h"
#include "minigames/ParkingCar_LevelManager/LineDrawer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void LineFollower::onEnable() {
  startPos = transform().position();
  startRot = transform().rotation();
  canTrigger = true;
  PreParePoints();
}

void LineFollower::PreParePoints() {
  wayPoints = lineToFollow ? lineToFollow->positions() : std::vector<glm::vec3>{};
  currentPointIndex = 0;
  if (wayPoints.size() < 2) {
    // The finger left the car before the line got a second point: the line is used up at once.
    move = false;
    stopReturn();
    return_ = startRoutine(ReturnToStart(startPos, startRot));
    return;
  }
  currrentPoint = wayPoints[0];
  nextPoint = wayPoints[1];
  // Face along the first segment too, flat on the ground.
  glm::vec3 along = nextPoint - currrentPoint;
  along.y = 0.0f;
  nextRotation = glm::length(along) > 1e-6f ? platform::lookRotation(along) : transform().rotation();
  move = true;
}

void LineFollower::onUpdate() {
  if (move) MoveOnPath();
}

void LineFollower::MoveOnPath() {
  const float dt = world().time().deltaTime;
  platform::Transform& t = transform();
  t.setPosition(platform::moveTowards(t.position(), nextPoint, speed * dt));
  t.setRotation(platform::rotateTowards(t.rotation(), nextRotation, rotSpeed * dt));
  if (glm::distance(t.position(), nextPoint) <= kArriveEpsilon) GetNextPoint();
}

void LineFollower::GetNextPoint() {
  currentPointIndex += 1;
  if (currentPointIndex + 1 >= static_cast<int>(wayPoints.size())) {
    RechedEndLine();
    return;
  }
  currrentPoint = wayPoints[static_cast<size_t>(currentPointIndex)];
  nextPoint = wayPoints[static_cast<size_t>(currentPointIndex) + 1];
  nextRotation = platform::lookRotation(nextPoint - currrentPoint, glm::vec3(0, 1, 0));
}

void LineFollower::RechedEndLine() {
  if (!move) return;
  move = false;
  stopReturn();
  return_ = startRoutine(ReturnToStart(startPos, startRot));
}

void LineFollower::onTriggerEnter(platform::Collider& other) {
  if (!other.object().compareTag("end") || !canTrigger) return;
  move = false;
  // A glide back or a knock-back still running would pull the car off the finish line again.
  stopReturn();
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
  if (!collision.compareTag("bad") || !body || !body->isKinematic() || arrived_) return;
  move = false;
  if (platform::ParticleSystem* fx = collisionParticles.get()) {
    if (!collision.contacts.empty()) fx->transform().setPosition(collision.contacts.front().point);
    fx->play();
  }
  body->setIsKinematic(false);
  const float strength =
      glm::distance(transform().position(), collision.object->transform().position()) * explosionPower;
  const glm::vec3 centre = forcePoint ? forcePoint->transform().position() : transform().position();
  body->addExplosionForce(strength, centre, 1.0f);
  stopReturn();
  return_ = startRoutine(ReturnAfterExplosion());
}

void LineFollower::easeToward(const glm::vec3& pos, const glm::quat& rot, float t) {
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
  if (LineDrawer* drawer = lineDrawer.get()) drawer->AllowToReDraw();
  canTrigger = true;
  setEnabled(false);
}

platform::Routine LineFollower::ReturnAfterExplosion() {
  if (LevelManager* level = LevelManager::Current("the car's crash")) level->reportAction(false);
  co_await platform::waitSeconds(kExplosionReturnDelay);
  if (platform::Rigidbody* body = rg.get()) {
    body->setIsKinematic(true);
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
  }
  transform().setPositionAndRotation(startPos, startRot);
  if (LineDrawer* drawer = lineDrawer.get()) drawer->AllowToReDraw();
  canTrigger = true;
  setEnabled(false);
}

void LineFollower::stopReturn() {
  if (return_) stopRoutine(return_);
  return_ = {};
}
