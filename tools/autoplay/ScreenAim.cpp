/*
 * Projects world points to the screen, corrects a release point for the depth of the carried
 * object, and builds straight drags.
 */
#include "tools/autoplay/ScreenAim.h"

#include <glm/common.hpp>

#include "platform/render/Camera.h"

namespace autoplay {

glm::vec2 screenPoint(const platform::Camera& camera, const glm::vec3& worldPoint) {
  return glm::vec2(camera.worldToScreenPoint(worldPoint));
}

glm::vec2 screenPointOverGoal(const platform::Camera& camera, const glm::vec3& goal, float depth) {
  glm::vec2 screen = glm::vec2(camera.worldToScreenPoint(goal));
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 carried = camera.screenToWorldPoint({screen.x, screen.y, depth});
    // The depth is fixed by the caller, so only x and y are corrected.
    const glm::vec3 miss{goal.x - carried.x, goal.y - carried.y, 0.0f};
    screen += glm::vec2(camera.worldToScreenPoint(goal + miss)) - glm::vec2(camera.worldToScreenPoint(goal));
  }
  return screen;
}

Gesture dragGesture(glm::vec2 from, glm::vec2 to, int moves) {
  Gesture drag{{platform::TouchPhase::Began, from}};
  for (int i = 1; i <= moves; ++i) {
    // With moves = 4, k is 0.25, 0.5, 0.75 and 1, so the last move already reaches `to`; with
    // moves = 0 only down and up remain.
    const float k = static_cast<float>(i) / static_cast<float>(moves);
    drag.push_back({platform::TouchPhase::Moved, glm::mix(from, to, k)});
  }
  drag.push_back({platform::TouchPhase::Ended, to});
  return drag;
}

}  // namespace autoplay
