#include "minigames/PaperToss_LevelManager/BallToss.h"

#include "core/LevelManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/World.h"

namespace {

// The one place the ball tells the level its outcome.
void reportOutcome(bool scored) {
  if (LevelManager* level = LevelManager::Current("the paper ball's outcome")) level->reportAction(scored);
}

}  // namespace

void BallToss::onUpdate() {
  if (done || waitRotine) return;
  const platform::Rigidbody* body = object().getComponent<platform::Rigidbody>();
  if (!body || body->isKinematic()) return;  // still waiting in the hand
  flightSeconds_ += world().time().deltaTime;
  if (flightSeconds_ >= settleSeconds) finish(false);
}

void BallToss::onTriggerEnter(platform::Collider& other) {
  if (done || !other.object().compareTag("target")) return;
  finish(true);
}

void BallToss::onCollisionEnter(const platform::Collision& collision) {
  if (done || waitRotine || !collision.compareTag("end")) return;
  waitRotine = startRoutine(WaitUntilCall());
}

platform::Routine BallToss::WaitUntilCall() {
  co_await platform::waitSeconds(kMissDelay);
  if (!done) finish(false);
}

void BallToss::finish(bool scored) {
  done = true;  // a miss is final too: a ball that rolls in later must not score
  reportOutcome(scored);
  // Spent balls leave after a moment, so a long level never piles them up.
  invoke("ClearSpentBall", spentSeconds, [this] { world().destroy(object()); });
}
