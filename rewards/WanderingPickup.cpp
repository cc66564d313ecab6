/*
 * Moves a pickup between random targets with a per-frame routine that eases by SmoothDamp and
 * pauses on arrival. beginWander starts it; isCollected or keepWandering ends it, and velocity_
 * carries the motion from frame to frame.
 */
#include "rewards/WanderingPickup.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/runtime/World.h"

// decay approximates exp(-x) with a polynomial, so a long frame still gives a bounded step; the
// floor on smoothTime keeps omega from dividing by zero.
glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec2 change = current - target;
  const glm::vec2 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  glm::vec2 out = target + (change + temp) * decay;
  // Never overshoot: a step that would pass the target lands on it.
  if (glm::dot(target - current, out - target) > 0.0f) {
    out = target;
    velocity = dt > 0.0f ? (out - target) / dt : glm::vec2(0.0f);
  }
  return out;
}

glm::vec2 WanderingPickup::randomTarget() {
  platform::Random& r = world().random();
  const int x = r.range(-kRangeX, kRangeX);
  const int y = r.range(-kRangeY, kRangeY);
  return glm::vec2(static_cast<float>(x), static_cast<float>(y));
}

void WanderingPickup::beginWander() {
  if (platform::RectTransform* rect = rectTransform.get()) rect->setAnchoredPosition(randomTarget());
  isCollected = false;
  // The old routine is stopped first so that two never move the same pickup.
  stopRoutine(wander_);
  wander_ = startRoutine(Wander());
}

platform::Routine WanderingPickup::Wander() {
  velocity_ = glm::vec2(0.0f);
  while (!isCollected) {
    const glm::vec2 target = randomTarget();
    bool first = true;
    while (!isCollected) {
      platform::RectTransform* rect = rectTransform.get();
      // A missing rect also ends the leg; the outer loop then pauses and tries again.
      if (!rect || glm::distance(rect->anchoredPosition(), target) <= kArrived) break;
      if (!first && !keepWandering()) co_return;
      first = false;
      const float dt = world().time().deltaTime;
      // With speed 50 and a 0.02 s frame the smoothing time is 1 s.
      rect->setAnchoredPosition(SmoothDamp(rect->anchoredPosition(), target, velocity_, dt * speed, dt));
      co_await platform::waitFrame();
    }
    co_await platform::waitSeconds(kPauseSeconds);
  }
}
