/*
 * Turns a press into a single slide: OnPressed checks the key's state and the level's, unlocks the
 * next key in the chain, then starts the MoveItem routine.
 */
#include "minigames/KeyPuzzle_LevelManager/KeyPuzzleObject.h"

#include "core/LevelManager.h"
#include "core/Vibration.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

void KeyPuzzleObject::onPointerDown(const platform::PointerEvent& e) {
  if (world().input().isOwnedByUi(e.fingerId)) return;  // the HUD above took this press
  OnPressed();
}

void KeyPuzzleObject::OnPressed() {
  const LevelManager* level = LevelManager::instance.get();
  if (done || !isActive || !level || !level->isPlaying) return;
  // Set before the slide starts, so a second tap during it cannot start another.
  done = true;
  // The next key unlocks at the press, not when this slide ends.
  if (KeyPuzzleObject* next = keyAfter.get()) next->unlock();
  platform::trace::emit("key_moved", {{"key", object().name()}});
  startRoutine(MoveItem());
  Vibrate(world(), kVibrationMs);
}

void KeyPuzzleObject::unlock() {
  isActive = true;
  showLock();
}

void KeyPuzzleObject::showLock() {
  if (platform::Object* icon = lockIcon.get()) icon->setActive(!isActive);
}

platform::Routine KeyPuzzleObject::MoveItem() {
  // The start is read once; reading it inside the tween would compound each step's move.
  const glm::vec3 start = transform().localPosition();
  const glm::vec3 to = targetPos;
  co_await platform::tween(
      kMoveSeconds, [this, start, to](float k) { transform().setLocalPosition(start + (to - start) * k); });
}
