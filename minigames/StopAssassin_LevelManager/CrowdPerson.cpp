/*
 * Moves one person through its states and shows them by face, shirt, marker and weapon arm. The
 * actions test state_ first, so a call out of turn changes nothing: Aiming follows only Watching,
 * and Tackled or Fled follow only Aiming. The fall and the flight run as routines, started after
 * the state has changed. onStart saves the calm look that showAim puts back.
 */
#include "minigames/StopAssassin_LevelManager/CrowdPerson.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/render/Material.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

void CrowdPerson::onStart() {
  if (platform::SpriteRenderer* f = face.get()) calmFace_ = f->sprite();  // after RandomSprite's pick
  if (platform::MeshRenderer* s = shirt.get()) calmShirt_ = s->material().color();
  // Must follow the two saves above, since it writes the saved face and shirt colour back.
  showAim(false);
}

void CrowdPerson::StartAiming() {
  if (state_ != CrowdState::Watching) return;
  state_ = CrowdState::Aiming;
  aimProgress_ = 0.0f;
  showAim(true);
  SetAimProgress(0.0f);
}

// The marker grows with the aim: scale 0.6 at the start, 0.85 halfway and 1.1 when complete.
void CrowdPerson::SetAimProgress(float k) {
  aimProgress_ = k;
  if (platform::Object* m = marker.get()) m->transform().setLocalScale(glm::vec3(0.6f + 0.5f * k));
}

void CrowdPerson::showAim(bool on) {
  if (platform::Object* m = marker.get()) m->setActive(on);
  if (platform::Object* w = weaponArm.get()) w->setActive(on);
  if (platform::SpriteRenderer* f = face.get()) f->setSprite(on ? angryFace : calmFace_);
  if (platform::MeshRenderer* s = shirt.get()) s->material().setColor(on ? aimShirtColour : calmShirt_);
}

void CrowdPerson::Tackle() {
  if (state_ != CrowdState::Aiming) return;
  state_ = CrowdState::Tackled;
  showAim(false);
  // Set after showAim(false), which puts the calm face back and would overwrite this one.
  if (platform::SpriteRenderer* f = face.get()) f->setSprite(surprisedFace);
  startRoutine(FallOver());
}

void CrowdPerson::Flee() {
  if (state_ != CrowdState::Aiming) return;
  state_ = CrowdState::Fled;
  showAim(false);
  startRoutine(RunOff());
}

void CrowdPerson::Upset() {
  if (state_ != CrowdState::Watching) return;
  startRoutine(Frown());
}

platform::Routine CrowdPerson::FallOver() {
  const glm::quat from = transform().localRotation();
  // Multiplying on the right turns the person about their own z axis, whichever way they stood
  // before.
  const glm::quat to = from * glm::angleAxis(glm::radians(80.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  co_await platform::tween(kFallSeconds, [this, from, to](float k) {
    transform().setLocalRotation(platform::slerp(from, to, k));
  });
}

platform::Routine CrowdPerson::RunOff() {
  const glm::vec3 from = transform().localPosition();
  co_await platform::tween(kFleeSeconds, [this, from](float k) {
    transform().setLocalPosition(from + glm::vec3(0.0f, -0.6f * k, 0.8f * k));
  });
  // Hidden only when the run is over, so the flight is seen to its end.
  object().setActive(false);
}

platform::Routine CrowdPerson::Frown() {
  if (platform::SpriteRenderer* f = face.get()) f->setSprite(sadFace);
  co_await platform::waitSeconds(kUpsetSeconds);
  // The person may have begun to aim during the wait; the angry face must then stay.
  if (state_ == CrowdState::Watching) {
    if (platform::SpriteRenderer* f = face.get()) f->setSprite(calmFace_);
  }
}
