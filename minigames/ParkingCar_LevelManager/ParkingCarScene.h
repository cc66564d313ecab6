#pragma once
// The parking-car level: a road seen from above, the police car at the bottom, three cone groups on
// alternating sides and the finish line at the top.
namespace platform {
class World;
class Scene;
}  // namespace platform

namespace parkingscene {
inline constexpr int kGroundLayer = 8;  // the road the line is drawn on
inline constexpr int kCarLayer = 9;     // the car every line begins on
}  // namespace parkingscene

void buildParkingCarScene(platform::World& world, platform::Scene& scene);
