/*
 * Simulates the officer as an unstable pendulum that walks along x. Each playing frame reads the
 * finger, then either plays out a wobble or adds up tipping, gust, lean and damping into spin and
 * tilt. Reaching dangerTilt calls fall(), which starts the wobble timer; when that runs out,
 * restart() puts him back on the rope. The walker reports checkpoints, falls and the arrival to
 * the level, which must be set.
 */
#include "minigames/BalancedLine_LevelManager/TightropeWalker.h"

#include <algorithm>
#include <cmath>

#include "minigames/BalancedLine_LevelManager/BalancedLine_LevelManager.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

float TightropeWalker::progress() const {
  // An empty or reversed rope counts as crossed, which also avoids dividing by zero.
  return endX > startX ? std::clamp((x_ - startX) / (endX - startX), 0.0f, 1.0f) : 1.0f;
}

void TightropeWalker::onStart() {
  x_ = startX;
  gustClock_ = gustMinSeconds;
  pose();
}

void TightropeWalker::readFinger() {
  const BalancedLine_LevelManager& controller = *level;
  const auto& t = controller.touch;
  if (!t || t->phase == platform::TouchPhase::Ended || t->phase == platform::TouchPhase::Canceled) {
    lean_ = 0.0f;
    return;
  }
  // On a screen 1000 wide with a share of 0.3, a finger at 800 is 300 right of the centre, and 300
  // / 300 gives a full lean of 1.
  const float width = world().input().screenSize().x;
  const float off = width > 0.0f ? (t->position.x - 0.5f * width) / (fullLeanShare * width) : 0.0f;
  lean_ = std::clamp(off, -1.0f, 1.0f);
}

void TightropeWalker::onLateUpdate() {
  BalancedLine_LevelManager* controller = level.get();
  if (!controller || controller->state() != LevelState::Playing || arrived_) return;
  const float dt = world().time().deltaTime;
  readFinger();
  if (wobble_ > 0.0f) {
    wobble_ -= dt;
    // The swing shrinks with the time left: at 0.45 of 0.9 seconds it reaches at most half of
    // dangerTilt, 15 degrees.
    tilt_ = dangerTilt * std::sin(wobble_ * 18.0f) * (wobble_ / wobbleSeconds);
    if (wobble_ <= 0.0f) restart();
    pose();
    return;
  }
  // Gusts: a new one every little while, stronger further out; the push eases towards it.
  gustClock_ -= dt;
  if (gustClock_ <= 0.0f) {
    platform::Random& random = world().random();
    gustClock_ = gustMinSeconds + random.value() * (gustMaxSeconds - gustMinSeconds);
    // Either direction is possible; halfway along the rope the limit is 25 + 45 * 0.5 = 47.5.
    gustTarget_ = (random.value() * 2.0f - 1.0f) * (gustBase + gustGrowth * progress());
  }
  // The cap at 1 keeps a long frame from overshooting the target.
  gust_ += (gustTarget_ - gust_) * std::min(1.0f, 3.0f * dt);
  // Positive tilt leans right; a finger right of the centre leans him left.
  const float accel = tipping * tilt_ + gust_ - leanPower * lean_ - damping * spin_;
  spin_ += accel * dt;
  tilt_ += spin_ * dt;
  if (std::abs(tilt_) >= dangerTilt) {
    fall();
    pose();
    return;
  }
  x_ = std::min(endX, x_ + walkSpeed * dt);
  // A loop, since one long frame may pass several checkpoints; they must be in ascending order.
  while (passed_ < static_cast<int>(checkpoints.size()) &&
         progress() >= checkpoints[static_cast<size_t>(passed_)]) {
    ++passed_;
    platform::trace::emit("rope_checkpoint", {{"count", passed_}});
    controller->reportAction(true);
  }
  pose();
  if (progress() >= 1.0f) {
    arrived_ = true;
    tilt_ = 0.0f;
    pose();
    platform::trace::emit("rope_crossed", {});
    controller->LevelCompleted();
  }
}

void TightropeWalker::fall() {
  platform::trace::emit("rope_wobble", {{"tilt", tilt_}, {"checkpoint", passed_}});
  wobble_ = wobbleSeconds;
  level->reportAction(false);
}

void TightropeWalker::restart() {
  wobble_ = 0.0f;
  // With two checkpoints passed he returns to -0.9 + 0.5 * 1.8 = 0. passed_ is kept, so walking on
  // does not report them again.
  x_ = passed_ > 0 ? startX + checkpoints[static_cast<size_t>(passed_ - 1)] * (endX - startX) : startX;
  tilt_ = 0.0f;
  spin_ = 0.0f;
  gust_ = 0.0f;
  gustTarget_ = 0.0f;
}

void TightropeWalker::pose() {
  glm::vec3 p = transform().localPosition();
  p.x = x_;
  transform().setLocalPosition(p);
  if (platform::Object* b = body.get()) b->transform().setLocalEulerAngles({0.0f, 0.0f, -tilt_});
}
