#pragma once
// Aiming a drag: where to let go so that an object carried at a depth from the camera lands over a goal.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tools/autoplay/LevelBot.h"

namespace platform {
class Camera;
}

namespace autoplay {

// Where a world point shows on the screen.
glm::vec2 screenPoint(const platform::Camera& camera, const glm::vec3& worldPoint);

// The screen point whose world point at `depth` from the camera has the goal's x and y: a first guess
// through world-to-screen, then refinements by the miss.
glm::vec2 screenPointOverGoal(const platform::Camera& camera, const glm::vec3& goal, float depth);

// Down at `from`, `moves` evenly spaced moves to `to`, up at `to`.
Gesture dragGesture(glm::vec2 from, glm::vec2 to, int moves);

}  // namespace autoplay
