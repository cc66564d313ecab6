#include "minigames/KeyPuzzle_LevelManager/KeyPuzzleBot.h"

#include "minigames/KeyPuzzle_LevelManager/KeyPuzzleScene.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

constexpr int kSettleFrames = 20;
constexpr int kGapFrames = 6;
constexpr float kOnMiddleFloorBelow = 0.5f;  // the cop's centre: below the top floor, above the middle one
// Pulled while the cop walks right this far left of the key's right end, it is still over the gap when
// the key has slid out from under it.
constexpr float kPullLeftOfKeyEnd = 0.27f;
const glm::vec3 kBesideTheHouse{-0.6f, 0.85f, 0.0f};  // the top room's back wall: no key there

}  // namespace

bool KeyPuzzleBot::tapObject(BotContext& ctx, const char* name) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* target = world.find(name);
  if (!camera || !target) return false;
  const glm::vec2 at = glm::vec2(camera->worldToScreenPoint(target->transform().position()));
  if (world.input().isOverUi(at)) return false;  // a panel still covers the house
  ctx.perform(tap(at));
  return true;
}

void KeyPuzzleBot::frame(BotContext& ctx) {
  using namespace keypuzzlescene;
  ++frames_;
  if (ctx.framesSinceGesture() < kGapFrames) return;
  platform::World& world = ctx.world();
  switch (step_) {
    case Step::Settle:
      if (frames_ >= kSettleFrames) step_ = Step::Dismiss;
      return;
    case Step::Dismiss:
      if (platform::Camera* camera = platform::Camera::main(world)) {
        ctx.perform(tap(glm::vec2(camera->worldToScreenPoint(kBesideTheHouse))));
        step_ = Step::FirstKey;
      }
      return;
    case Step::FirstKey:
      if (tapObject(ctx, ctx.goal() == Goal::Lose ? kGateKey : kTopFloorKey))
        step_ = ctx.goal() == Goal::Lose ? Step::Done : Step::SecondKey;
      return;
    case Step::SecondKey: {
      platform::Object* cop = world.find(kBlueCop);
      if (!cop) return;
      const glm::vec3 at = cop->transform().position();
      const bool onMiddleFloor = at.y < kOnMiddleFloorBelow && at.y > kMiddleFloorY;
      const bool walkingRight = cop->transform().right().x > 0.0f;
      if (onMiddleFloor && walkingRight && at.x < kMiddleKeyRightX - kPullLeftOfKeyEnd &&
          tapObject(ctx, kMiddleFloorKey))
        step_ = Step::Done;
      return;
    }
    case Step::Done:
      return;
  }
}

}  // namespace autoplay
