/*
 * Taps one screw, then compares its position on later calls to tell whether the tap took effect.
 */
#include "tools/autoplay/ScrewTapper.h"

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "tools/autoplay/ScreenAim.h"

namespace autoplay {

bool ScrewTapper::hasCamera(BotContext& ctx) { return platform::Camera::main(ctx.world()) != nullptr; }

bool ScrewTapper::tapOrWait(BotContext& ctx, const platform::Object& screw) {
  const glm::vec3 at = screw.transform().position();
  if (waited_ > 0) {  // last tap's screw: has it begun to back out?
    if (glm::distance(at, was_) > 1e-3f) {
      // Clearing the count lets tapNext() tap the following screw within the same call.
      waited_ = 0;
      return false;
    }
    // With recheckFrames = 20, the next 18 calls wait and the 19th taps again.
    if (++waited_ < def_.recheckFrames) return true;
  }
  was_ = at;
  waited_ = 1;
  ctx.perform(tap(screenPoint(*platform::Camera::main(ctx.world()), at)));
  return true;
}

}  // namespace autoplay
