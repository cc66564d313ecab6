#include "minigames/SecurityCheck_LevelManager/SecurityCheckBot.h"

#include <glm/geometric.hpp>

#include "minigames/SecurityCheck_LevelManager/SecurityCheckScene.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

constexpr int kSettleFrames = 10;
constexpr int kGapFrames = 8;        // between two taps
constexpr float kAtTheGate = 0.05f;  // a traveller this close to the arch's stand point is being checked

}  // namespace

void SecurityCheckBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* gate = world.find(securitycheckscene::kGate);
  if (!camera || !gate) return;
  if (!started_) {
    if (++frames_ < kSettleFrames) return;
    const glm::vec2 screen = world.input().screenSize();
    ctx.perform(tap({screen.x * 0.5f, screen.y * 0.08f}));  // the floor: any tap starts the level
    started_ = true;
    return;
  }
  if (ctx.goal() == Goal::Lose || ctx.framesSinceGesture() < kGapFrames) return;
  for (platform::Object* traveller : world.findWithTag(securitycheckscene::kTravellerTag)) {
    if (glm::distance(traveller->transform().position(), gate->transform().position()) > kAtTheGate) continue;
    // His items still on him (a found one has left for the tray), as the detector shows them.
    for (platform::Object* item : traveller->children()) {
      if (item->name() != securitycheckscene::kItemName || !item->activeInHierarchy()) continue;
      ctx.perform(tap(glm::vec2(camera->worldToScreenPoint(item->transform().position()))));
      return;
    }
  }
}

}  // namespace autoplay
