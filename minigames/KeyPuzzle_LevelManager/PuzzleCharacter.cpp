#include "minigames/KeyPuzzle_LevelManager/PuzzleCharacter.h"

#include <glm/vec2.hpp>

#include "core/LevelManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace {

LevelState levelState() {
  const LevelManager* level = LevelManager::instance.get();
  return level ? level->state() : LevelState::Intro;
}

}  // namespace

void PuzzleCharacter::onStart() {
  isRight = transform().right().x < 0.0f;  // the flag follows the pose the scene gave it
}

void PuzzleCharacter::onFixedUpdate() {
  if (stop) return;
  if (levelState() == LevelState::Paused) return;  // nobody walks on behind the chest screen
  if (boxedIn_) {
    if (probe(true)) return;
    boxedIn_ = false;
  }
  // Sideways only by walking: a key sliding out underneath must not drag the walker along.
  if (platform::Rigidbody2D* body = object().getComponent<platform::Rigidbody2D>())
    body->setVelocity({0.0f, body->velocity().y});
  platform::Transform& t = transform();
  const glm::vec3 right = t.right();
  const float step = speed * world().time().deltaTime;
  t.setPosition(t.position() + glm::vec3(right.x, right.y, 0.0f) * step);
  if (!probe(true)) return;
  if (probe(false)) {
    boxedIn_ = true;  // turning would only meet the other wall next step
    return;
  }
  Flip();
}

bool PuzzleCharacter::probe(bool ahead) const {
  const platform::Object* point = rayPoint.get();
  platform::PhysicsSystem* physics = world().system<platform::PhysicsSystem>();
  if (!point || !physics) return false;
  const glm::vec3 origin = point->transform().position();
  const glm::vec3 forward = point->transform().forward();
  glm::vec2 from{origin.x, origin.y};
  glm::vec2 along{forward.x, forward.y};
  if (!ahead) {
    // The probe mirrored through the body's centre line: its front when turned.
    const float centre = transform().position().x;
    from.x = 2.0f * centre - from.x;
    along = -along;
  }
  return physics->raycast2D(from, along, kProbeLength, wallLayer, false).has_value();
}

void PuzzleCharacter::Flip() {
  if (isRight) {
    isRight = false;
    transform().setEulerAngles({0.0f, 0.0f, 0.0f});
  } else {
    isRight = true;
    transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  }
  ++flips_;
}

void PuzzleCharacter::onTriggerEnter2D(platform::Collider2D& other) {
  if (stop || !object().activeInHierarchy()) return;
  platform::Object& touched = other.object();
  if (touched.tag() == kEndTag) {
    platform::trace::emit("walker_lost", {{"walker", object().name()}, {"at", touched.name()}});
    object().setActive(false);
    if (isTarget) {
      if (LevelManager* level = LevelManager::instance.get()) level->reportAction(false);
    }
    return;
  }
  if (touched.tag() != kTargetTag) return;
  if (levelState() == LevelState::Intro) {
    Flip();  // the donut is not for eating before the start tap: it stays, and the walker turns back
    return;
  }
  eat(touched);
}

void PuzzleCharacter::eat(platform::Object& donut) {
  stop = true;
  donut.setActive(false);
  if (platform::Rigidbody2D* body = object().getComponent<platform::Rigidbody2D>())
    body->setVelocity({0.0f, 0.0f});
  if (platform::Animator* a = animator.get()) {
    a->setTrigger(kFunTrigger);
    a->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // faces the viewer
  }
  platform::trace::emit("donut_eaten", {{"walker", object().name()}, {"target", isTarget}});
  if (LevelManager* level = LevelManager::instance.get()) level->reportAction(isTarget);
}
