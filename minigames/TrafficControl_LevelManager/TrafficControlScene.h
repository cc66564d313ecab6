#pragma once
// The traffic-control level: a roundabout seen from above with three spawn arms on each side, two cars
// to route to the arrows of their colours, blocked top and bottom arms, and the start and reset buttons.
#include <glm/vec3.hpp>

namespace platform {
class World;
class Scene;
}  // namespace platform

namespace trafficscene {
inline constexpr int kRoadLayer = 10;  // the ground paths are drawn on
inline constexpr int kCarLayer = 11;   // the cars a path begins on
inline constexpr float kSpawnRadius = 2.9f;
inline constexpr float kLaneRadius = 1.35f;  // the roundabout's lane
inline constexpr float kIslandRadius = 0.62f;
inline constexpr const char* kStartButton = "StartButton";
inline constexpr const char* kResetButton = "ResetButton";
// Spawn point i of a side (0 to 2, top to bottom), on the spawn ring.
glm::vec3 spawnPoint(bool right, int i);
}  // namespace trafficscene

void buildTrafficControlScene(platform::World& world, platform::Scene& scene);
