#include "minigames/ShootingTarget_LevelManager/ShootingTargetBot.h"

#include <limits>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "tools/autoplay/ScreenAim.h"

namespace autoplay {

namespace {

constexpr int kSettleFrames = 10;
constexpr int kGapFrames = 3;
constexpr int kStillFrames = 3;  // the camera has stopped kicking
constexpr int kDragSteps = 4;

// A target stands when its holder is upright again (a fallen one lies back at -85 degrees).
bool standing(const platform::Object& target) {
  const platform::Object* holder = target.parent();
  return holder && std::abs(holder->transform().localRotation().w) > 0.99999f;
}

}  // namespace

void ShootingTargetBot::frame(BotContext& ctx) {
  ++frames_;
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* crosshair = world.find("ShootingCircle");
  if (!camera || !crosshair) return;
  const glm::vec3 cam = camera->transform().position();
  stillFrames_ = glm::distance(cam, lastCamera_) < 1e-6f ? stillFrames_ + 1 : 0;
  lastCamera_ = cam;
  if (ctx.framesSinceGesture() < kGapFrames) return;

  switch (step_) {
    case Step::Settle:
      if (frames_ >= kSettleFrames) step_ = Step::Dismiss;
      return;
    case Step::Dismiss:
      // Any tap clears the start panel and starts play; this one lands on the booth's floor.
      ctx.perform(tap(glm::vec2(camera->worldToScreenPoint({0.0f, 0.3f, 0.0f}))));
      step_ = Step::Shoot;
      return;
    case Step::Shoot:
      break;
  }
  if (ctx.goal() == Goal::Lose || stillFrames_ < kStillFrames) return;

  const glm::vec3 aim = crosshair->transform().position();
  platform::Object* best = nullptr;
  float nearest = std::numeric_limits<float>::max();
  for (platform::Object* o : world.objects()) {
    if (o->destroyed() || !o->activeInHierarchy() || o->name() != "PaperTarget" || !standing(*o)) continue;
    const glm::vec3 p = o->transform().position();
    const float d = glm::distance(glm::vec2(p), glm::vec2(aim));
    if (d < nearest) nearest = d, best = o;
  }
  if (!best) return;
  // The camera looks straight along -z without perspective: the crosshair covers the target when their
  // x and y agree, and a drag on the screen moves it by the same screen distance.
  const glm::vec3 target = best->transform().position();
  const glm::vec2 down = glm::vec2(camera->worldToScreenPoint(aim));
  const glm::vec2 up = glm::vec2(camera->worldToScreenPoint({target.x, target.y, aim.z}));
  if (world.input().isOverUi(down)) return;
  ctx.perform(dragGesture(down, up, kDragSteps));
}

}  // namespace autoplay
