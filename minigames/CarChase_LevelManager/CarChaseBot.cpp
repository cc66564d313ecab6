/*
 * Drives the chase through synthetic touches, one step of a small state machine per frame. After
 * the opening tap, a winning run waits for a free spot over the police car, presses there and then
 * corrects the finger's x towards the criminal each frame. If the car stops gaining ground, the
 * finger is lifted and the press is tried again. A losing run makes no gesture after the tap.
 */
#include "minigames/CarChase_LevelManager/CarChaseBot.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

constexpr int kFramesBeforeRetouch = 30;  // holding without closing in: the press did not take
constexpr float kProbePixels = 100.0f;

platform::Object* firstWithTag(platform::World& world, const char* tag) {
  std::vector<platform::Object*> found = world.findWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

void CarChaseBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* police = firstWithTag(world, "Player");
  platform::Object* criminal = firstWithTag(world, "target");
  if (!camera || !police || !criminal) return;
  const glm::vec3 car = police->transform().position();
  const glm::vec2 onCar = glm::vec2(camera->worldToScreenPoint(car));

  switch (step_) {
    case Step::TapStart:
      ctx.perform(tap(onCar));  // the start panel takes any touch
      step_ = ctx.goal() == Goal::Win ? Step::WaitForRoad : Step::Holding;
      return;
    case Step::WaitForRoad: {
      // The press must land on the road and not on a panel, and needs a short gap after the last
      // gesture.
      if (world.input().isOverUi(onCar) || ctx.framesSinceGesture() < 2) return;
      finger_ = onCar;
      const float depth = glm::distance(camera->transform().position(), car);
      // Taken at the car's depth, so adding it to the finger's world point gives the car's
      // position at the moment of the press.
      offset_ = car - camera->screenToWorldPoint({finger_.x, finger_.y, depth});
      closestZ_ = car.z;
      framesWithoutGain_ = 0;
      ctx.perform({{platform::TouchPhase::Began, finger_}});
      step_ = Step::Holding;
      return;
    }
    case Step::Holding:
      break;
  }
  if (ctx.goal() == Goal::Lose) return;  // the countdown is the only way to lose

  // Forward is towards smaller z. The small margin keeps rounding noise from counting as progress
  // and resetting the counter.
  if (car.z < closestZ_ - 1e-4f) {
    closestZ_ = car.z;
    framesWithoutGain_ = 0;
  } else if (++framesWithoutGain_ > kFramesBeforeRetouch) {
    ctx.perform({{platform::TouchPhase::Ended, finger_}});
    step_ = Step::WaitForRoad;
    return;
  }
  // The screen x whose world point at the car's depth, plus the offset, is the criminal's x.
  const float depth = glm::distance(camera->transform().position(), car);
  const float x0 = camera->screenToWorldPoint({finger_.x, finger_.y, depth}).x;
  const float x1 = camera->screenToWorldPoint({finger_.x + kProbePixels, finger_.y, depth}).x;
  // With no measurable change in world x, the division below would blow up.
  if (std::abs(x1 - x0) < 1e-6f) return;
  const float wanted = criminal->transform().position().x - offset_.x;
  // A linear step: if x0 is 0.1, the probe gives 0.3 and 0.2 is wanted, the finger moves 100 * 0.1
  // / 0.2 = 50 pixels.
  finger_.x += kProbePixels * (wanted - x0) / (x1 - x0);
  ctx.perform({{platform::TouchPhase::Moved, finger_}});
}

}  // namespace autoplay
