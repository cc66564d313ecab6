#pragma once
// The drag a player makes to draw a path on the ground: the finger goes down on a world point (a car),
// moves through ground points (x, z at y = 0) about `spacing` apart and lifts on the last one.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tools/autoplay/LevelBot.h"

namespace platform {
class Camera;
}

namespace autoplay {

// Nothing while the press would land on the UI (a panel still fading out): the bot waits.
std::optional<Gesture> groundDrag(platform::World& world, const platform::Camera& camera,
                                  const glm::vec3& grab, const std::vector<glm::vec2>& route, float spacing);

}  // namespace autoplay
