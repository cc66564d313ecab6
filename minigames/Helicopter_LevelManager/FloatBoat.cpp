/*
 * Holds a body up by pushing against gravity each physics step, after a random turn on enabling.
 */
#include "minigames/Helicopter_LevelManager/FloatBoat.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void FloatBoat::onEnable() {
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  const float turn = static_cast<float>(world().random().range(0, 100));
  transform().setRotation(transform().rotation() * glm::angleAxis(glm::radians(turn), up));
  // Turned after the float, so the float's random turn does not carry into the person's pose.
  if (platform::Object* person = characterTransform.get())
    person->transform().setRotation(glm::angleAxis(glm::radians(45.0f), up));
}

void FloatBoat::onFixedUpdate() {
  platform::Rigidbody* body = rg.get();
  const platform::PhysicsSystem* physics = world().system<platform::PhysicsSystem>();
  if (!body || !physics) return;
  // At waterLevel the factor is 1, half of floatHeight above it 0.5. floatHeight must not be zero.
  forceFactor = 1.0f - (body->position().y - waterLevel) / floatHeight;
  if (forceFactor <= 0.0f) return;  // above the water: no lift
  const float stir = world().random().range(randomRange.x, randomRange.y);
  body->addForce(-physics->gravity() * (forceFactor - body->velocity().y * bounceDamp + stir));
}
