/*
 * Scales its body's velocity and spin by one factor each physics step: a Friction of 0.03 keeps
 * 0.97 of both.
 */
#include "minigames/Helicopter_LevelManager/FrictionJoint3D.h"

#include "platform/runtime/Object.h"

void FrictionJoint3D::onCreate() { rigidbody_ = object().getComponent<platform::Rigidbody>(); }

void FrictionJoint3D::onFixedUpdate() {
  platform::Rigidbody* body = rigidbody_.get();
  if (!body || body->isKinematic()) return;
  const float keep = 1.0f - Friction;
  body->setVelocity(body->velocity() * keep);
  body->setAngularVelocity(body->angularVelocity() * keep);
}
