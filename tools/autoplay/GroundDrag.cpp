/*
 * Turns a world-space route into a one-finger screen gesture, refusing it when the press would hit
 * the UI; only the press is checked, not the later moves.
 */
#include "tools/autoplay/GroundDrag.h"

#include "platform/render/Camera.h"
#include "platform/runtime/World.h"
#include "tools/autoplay/GridPath.h"

namespace autoplay {

std::optional<Gesture> groundDrag(platform::World& world, const platform::Camera& camera,
                                  const glm::vec3& grab, const std::vector<glm::vec2>& route, float spacing) {
  const glm::vec2 down = glm::vec2(camera.worldToScreenPoint(grab));
  if (world.input().isOverUi(down)) return std::nullopt;
  Gesture gesture{{platform::TouchPhase::Began, down}};
  // Starting from the press lets a route that resamples to no points still lift where the finger
  // went down.
  glm::vec2 last = down;
  for (const glm::vec2& p : resample(route, spacing)) {
    last = glm::vec2(camera.worldToScreenPoint({p.x, 0.0f, p.y}));
    gesture.push_back({platform::TouchPhase::Moved, last});
  }
  gesture.push_back({platform::TouchPhase::Ended, last});
  return gesture;
}

}  // namespace autoplay
