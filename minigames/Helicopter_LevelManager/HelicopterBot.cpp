#include "minigames/Helicopter_LevelManager/HelicopterBot.h"

#include <vector>

#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

// Judged by eye: start sinking this far before the hook is over a person, stop once it is past.
constexpr float kLead = 0.75f;
constexpr float kPast = 0.12f;

}  // namespace

void HelicopterBot::frame(BotContext& ctx) {
  if (ctx.goal() == Goal::Lose) return;
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  std::vector<platform::Object*> hooks = world.findWithTag("Player");
  if (!camera || hooks.empty()) return;
  const float hookX = hooks.front()->transform().position().x;

  // People still waiting ride their float; a rescued one hangs from the helicopter instead.
  bool wanted = false;
  for (platform::Object* o : world.objects()) {
    if (o->destroyed() || !o->activeInHierarchy() || o->name() != "Person") continue;
    const platform::Object* on = o->parent();
    if (!on || on->name() != "Float") continue;
    const float ahead = o->transform().position().x - hookX;
    wanted = wanted || (ahead < kLead && ahead > -kPast);
  }
  // The finger goes down on the sea near the bottom of the screen, clear of the title panel.
  const glm::vec2 sea = glm::vec2(camera->worldToScreenPoint({0.0f, 0.0f, 0.0f})) - glm::vec2(0.0f, 120.0f);
  if (wanted && !holding_) {
    if (world.input().isOverUi(sea)) return;
    ctx.perform({{platform::TouchPhase::Began, sea}});
    holding_ = true;
  } else if (!wanted && holding_) {
    ctx.perform({{platform::TouchPhase::Ended, sea}});
    holding_ = false;
  }
}

}  // namespace autoplay
