#include "minigames/BalancedLine_LevelManager/BalancedLineBot.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "minigames/BalancedLine_LevelManager/BalancedLineScene.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

constexpr int kSettleFrames = 10;
constexpr float kTiltGain = 0.1f;       // lean per degree of tilt
constexpr float kSpinGain = 0.03f;      // lean per degree per second
constexpr float kFullLeanShare = 0.3f;  // of the screen's width off the centre: the walker's full lean
constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

void BalancedLineBot::frame(BotContext& ctx) {
  ++frames_;
  if (frames_ < kSettleFrames || ctx.busy()) return;
  platform::World& world = ctx.world();
  platform::Object* walker = world.find(balancedlinescene::kWalker);
  platform::Object* body = walker ? walker->findChild(balancedlinescene::kBody) : nullptr;
  if (!body) return;
  const glm::vec3 right = body->transform().right();
  const float tilt = -glm::degrees(std::atan2(right.y, right.x));  // the body turns by -tilt about z
  const float spin = (tilt - lastTilt_) / kFrame;
  lastTilt_ = tilt;
  float lean = std::clamp(kTiltGain * tilt + kSpinGain * spin, -1.0f, 1.0f);
  if (ctx.goal() == Goal::Lose) lean = tilt >= 0.0f ? -1.0f : 1.0f;
  const glm::vec2 size = world.input().screenSize();
  const glm::vec2 at{0.5f * size.x + lean * kFullLeanShare * size.x, 0.35f * size.y};
  if (world.input().isOverUi(at)) {
    // An end screen came up: the finger lifts, so the screen's own taps are not mixed with it.
    if (down_) ctx.perform({{platform::TouchPhase::Ended, last_}});
    down_ = false;
    return;
  }
  ctx.perform({{down_ ? platform::TouchPhase::Moved : platform::TouchPhase::Began, at}});
  down_ = true;
  last_ = at;
}

}  // namespace autoplay
