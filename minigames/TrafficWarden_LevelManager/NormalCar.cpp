/*
 * Drives a cross-traffic car that is switched off and used again: onEnable makes it ready,
 * onFixedUpdate moves it, and a hit by a "Player" object or the "end" trigger stops it. The move
 * flag links these steps; once it is cleared, driving and further hits are ignored until the next
 * enable.
 */
#include "minigames/TrafficWarden_LevelManager/NormalCar.h"

#include "minigames/TrafficWarden_LevelManager/PressCar.h"
#include "minigames/TrafficWarden_LevelManager/WardenLevel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ForceMode.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

// Points a copy at its own body instead of the template's.
void NormalCar::onCloned(const platform::CloneMap& map) { map.remap(rg); }

void NormalCar::onEnable() {
  move = true;
  if (WardenLevel* crossing = WardenLevel::instance.get())
    transform().setEulerAngles(crossing->normalCarRotation);
  // Read after the rotation is set, or the car would drive along its old heading.
  direction = transform().forward();
  // A copy thrown by an earlier crash drives again upright and still, held on the road.
  if (platform::Rigidbody* body = rg.get()) {
    // Saved on the first enable only; after a crash the body's constraints are None, and saving
    // those would lose the driving ones.
    if (!haveConstraints_) {
      drivingConstraints_ = body->constraints();
      haveConstraints_ = true;
    }
    body->setVelocity(glm::vec3(0.0f));
    body->setAngularVelocity(glm::vec3(0.0f));
    body->setUseGravity(false);
    body->setConstraints(drivingConstraints_);
  }
}

void NormalCar::onFixedUpdate() {
  if (!move) return;
  // From the transform: a copy the pool has just placed is there before its body has followed.
  if (platform::Rigidbody* body = rg.get())
    body->movePosition(transform().position() + direction * speed * world().time().fixedDeltaTime);
}

void NormalCar::onCollisionEnter(const platform::Collision& collision) {
  if (!move || !collision.compareTag("Player") || collision.contacts.empty()) return;
  move = false;
  platform::Rigidbody* body = rg.get();
  if (!body) return;
  body->setConstraints(platform::RigidbodyConstraints::None);
  body->setUseGravity(true);
  // A centre below the contact point makes the blast lift the car as well as push it.
  const glm::vec3 centre = collision.contacts.front().point - glm::vec3(0.0f, PressCar::kExplosionDrop, 0.0f);
  body->addExplosionForce(PressCar::kExplosionForce, centre, PressCar::kExplosionRadius);
}

void NormalCar::onTriggerEnter(platform::Collider& other) {
  if (other.object().compareTag("end")) object().setActive(false);
}
