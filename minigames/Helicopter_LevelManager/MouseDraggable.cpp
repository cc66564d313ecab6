/*
 * Pulls the body like a damped spring: a press records depth and grip, and physics steps push it
 * towards the pointer until release.
 */
#include "minigames/Helicopter_LevelManager/MouseDraggable.h"

#include "platform/render/Camera.h"
#include "platform/runtime/World.h"

void MouseDraggable::onCreate() {
  if (!rigid) rigid = object().getComponent<platform::Rigidbody>();
}

glm::vec3 MouseDraggable::pointerWorld() const {
  const platform::Camera* camera = platform::Camera::main(world());
  if (!camera) return transform().position();
  return camera->screenToWorldPoint({world().input().pointerPosition(), screenPoint.z});
}

void MouseDraggable::onPointerDown(const platform::PointerEvent&) {
  const platform::Camera* camera = platform::Camera::main(world());
  if (!camera || !rigid) return;
  // Must come before pointerWorld(), which reads the depth from screenPoint.z.
  screenPoint = camera->worldToScreenPoint(rigid->position());
  // Keeps the grip where it was pressed, so the body's centre is not drawn onto the pointer.
  offset = rigid->position() - pointerWorld();
  dragging = true;
}

void MouseDraggable::onPointerUp(const platform::PointerEvent&) { dragging = false; }

void MouseDraggable::onFixedUpdate() {
  platform::Rigidbody* body = rigid.get();
  if (!dragging || !body) return;
  const glm::vec3 goal = pointerWorld() + offset;
  body->addForce((goal - body->position()) * kPull);
  // Damps the pull: a speed of 10 is cut to 8, which curbs swinging past the goal.
  body->setVelocity(body->velocity() * kKeepSpeed);
}
