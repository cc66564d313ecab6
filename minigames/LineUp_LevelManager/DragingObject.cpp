/*
 * Turns touch phases into pick up, drag and release of one body. A press that hits the body or its
 * child records the depth and grab offset that every later move reuses, so moves and releases
 * count only while isDraging is set.
 */
#include "minigames/LineUp_LevelManager/DragingObject.h"

#include "core/LevelManager.h"
#include "minigames/kit/CameraRay.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

void DragingObject::onStart() {
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  if (!rg) rg = object().getComponent<platform::Rigidbody>();
}

void DragingObject::onUpdate() {
  const std::optional<platform::Touch> t = touch_.read(world().input());
  if (!t) return;
  switch (t->phase) {
    case platform::TouchPhase::Began:
      pressed(t->position);
      break;
    case platform::TouchPhase::Moved:
      if (isDraging) dragged(t->position);
      break;
    // A cancelled touch must release as well, or the body would stay kinematic.
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Canceled:
      if (isDraging) released();
      break;
    case platform::TouchPhase::Stationary:
      break;
  }
}

void DragingObject::pressed(glm::vec2 pointer) {
  if (!mainCamera) return;
  const CameraPick hit = pick(world(), *mainCamera, pointer, pickLayers);
  if (!hit || !isSelfOrChild(*hit.object, object())) return;
  if (platform::Rigidbody* body = rg.get()) body->setIsKinematic(true);
  isDraging = true;
  screenPoint = mainCamera->worldToScreenPoint(transform().position());
  // Keeps the grabbed spot under the finger: body at x 2.0 and pointer at 1.7 give 0.3, so a
  // pointer at 2.5 puts the body at 2.8, plus holdOffset.
  offset = transform().position() - mainCamera->screenToWorldPoint({pointer.x, pointer.y, screenPoint.z}) +
           holdOffset;
}

void DragingObject::dragged(glm::vec2 pointer) {
  const LevelManager* level = LevelManager::instance.get();
  // Only movement needs play; pressing and releasing work regardless.
  if (!level || !level->isPlaying || !mainCamera) return;
  transform().setPosition(mainCamera->screenToWorldPoint({pointer.x, pointer.y, screenPoint.z}) + offset);
}

void DragingObject::released() {
  if (platform::Rigidbody* body = rg.get()) body->setIsKinematic(false);
  isDraging = false;
}
