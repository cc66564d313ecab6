#pragma once
// The bomb defusal: a bomb on a steel table under a lamp, one of two models (a wired case, a bundle of
// sticks with a clock); three picture panels under the HUD show the parts to deal with.
#include <glm/vec2.hpp>

namespace platform {
class World;
class Scene;
}  // namespace platform

namespace defusebombscene {
inline constexpr int kHintSlots = 3;
inline constexpr glm::vec2 kWirePicture{150.0f, 34.0f};
inline constexpr glm::vec2 kButtonPicture{96.0f, 96.0f};
}  // namespace defusebombscene

void buildDefuseBombScene(platform::World& world, platform::Scene& scene);
