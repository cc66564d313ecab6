/*
 * Sends an object to a point and back, with a camera shake and particles at the hit. MoveTo sets
 * isMoving and MoveStamp clears it after the return flight, so targetPos stays fixed in between.
 * onStart must have stored startPos before the first move.
 */
#include "minigames/StampApproval_LevelManager/Stamp.h"

#include "core/CameraShake.h"
#include "minigames/kit/ArcFlight.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"

void Stamp::onStart() { startPos = transform().position(); }

void Stamp::MoveTo(const glm::vec3& pos) {
  if (isMoving) return;
  targetPos = pos;
  isMoving = true;
  startRoutine(MoveStamp());
}

platform::Routine Stamp::MoveStamp() {
  transform().setLocalScale(startScale);
  co_await arcFlight(transform(),
                     {.to = targetPos, .seconds = moveDuration, .height = kArcHeight, .toScale = stampScale});
  // The shake runs on CameraShake and is not awaited, so the pause below starts at the hit.
  if (CameraShake* shake = CameraShake::instance.get()) shake->startRoutine(shake->ShakeItIEnumerator());
  if (platform::ParticleSystem* fx = hitParticles.get()) {
    fx->transform().setPosition(targetPos);
    fx->play();
  }
  co_await platform::waitSeconds(kHitPause);
  co_await arcFlight(transform(),
                     {.to = startPos, .seconds = moveDuration, .height = kArcHeight, .toScale = startScale});
  isMoving = false;
}
