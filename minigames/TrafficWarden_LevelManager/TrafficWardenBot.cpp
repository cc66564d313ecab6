#include "minigames/TrafficWarden_LevelManager/TrafficWardenBot.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

// What the bot knows of the crossing by looking at it.
constexpr float kZoneHalfWidth = 0.55f;  // a queue car's half width, a cross car's half length and a margin
constexpr float kClearSeconds = 1.2f;    // a car leaving the stop line is past the cross road by then
constexpr float kUnknownSpeed = 2.5f;    // a car seen only just now is taken to be fast
constexpr float kStopLineZ = -0.6f;
constexpr int kFramesToJudgeSpeed = 6;
constexpr float kBarrierLoweredY = -0.015f;  // the bollards' local y once well on their way down
constexpr int kFramesToLowerBarrier = 30;

}  // namespace

float TrafficWardenBot::secondsUntilCrossTraffic(BotContext& ctx) {
  platform::World& world = ctx.world();
  const long long now = world.time().frameCount;
  float soonest = std::numeric_limits<float>::max();
  std::map<const platform::Object*, Sighting> seen;
  for (platform::Object* car : world.findWithTag("car")) {
    if (!car->activeInHierarchy()) continue;
    const glm::vec3 p = car->transform().position();
    if (p.y < -0.5f || p.y > 0.5f) continue;  // thrown: no longer traffic
    auto first = firstSeen_.find(car);
    // A copy the pool brought back further left is a new car.
    Sighting sighting =
        first != firstSeen_.end() && first->second.x <= p.x ? first->second : Sighting{p.x, now};
    seen[car] = sighting;
    // Judged over several frames: the physics steps do not fall on every frame.
    float speed = kUnknownSpeed;
    const long long frames = now - sighting.frame;
    if (frames >= kFramesToJudgeSpeed)
      speed = std::max((p.x - sighting.x) / (static_cast<float>(frames) / 60.0f), 0.3f);
    if (p.x > kZoneHalfWidth) continue;  // gone past
    soonest = std::min(soonest, p.x >= -kZoneHalfWidth ? 0.0f : (-kZoneHalfWidth - p.x) / speed);
  }
  firstSeen_ = std::move(seen);
  return soonest;
}

bool TrafficWardenBot::queueWaiting(BotContext& ctx) const {
  for (platform::Object* car : ctx.world().findWithTag("Player")) {
    if (!car->activeInHierarchy()) continue;
    const float z = car->transform().position().z;
    if (z > kStopLineZ - 0.12f && z < kStopLineZ + 0.1f) return true;
  }
  return false;
}

void TrafficWardenBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  const float gap = secondsUntilCrossTraffic(ctx);
  bool hold = false;
  if (ctx.goal() == Goal::Win) {
    hold = gap > kClearSeconds;
  } else {
    // Into the next cross car: hold once a car waits at the line and traffic is about to arrive.
    committed_ = committed_ || (queueWaiting(ctx) && gap > 0.35f && gap < 0.8f);
    hold = committed_;
  }

  if (holding_) {
    // A press the level did not take (the start panel had it) is lifted and made again.
    platform::Object* control = world.find("BarrierControl");
    const bool lowered = control && control->transform().localPosition().y < kBarrierLoweredY;
    framesHeldWithoutBarrier_ = lowered ? 0 : framesHeldWithoutBarrier_ + 1;
    if (!hold || framesHeldWithoutBarrier_ > kFramesToLowerBarrier) {
      ctx.perform({{platform::TouchPhase::Ended, finger_}});
      holding_ = false;
    }
    return;
  }
  if (!hold || ctx.framesSinceGesture() < 2) return;
  const glm::vec2 screen = world.input().screenSize();
  finger_ = {screen.x * 0.5f, screen.y * 0.4f};
  if (world.input().isOverUi(finger_)) return;
  ctx.perform({{platform::TouchPhase::Began, finger_}});
  holding_ = true;
  framesHeldWithoutBarrier_ = 0;
}

}  // namespace autoplay
