#pragma once
// The car-chase level: a three-lane road through the countryside scrolling towards the camera, the
// police car at the near end of its band and the criminal's car ahead of it.
namespace platform {
class World;
class Scene;
}  // namespace platform

namespace carchasescene {
inline constexpr float kPoliceStartZ = 1.8f;  // the band's near end: where the car rests untouched
inline constexpr float kCriminalZ = -0.9f;
inline constexpr float kCarScale = 0.8f;  // the kit's toy car at the road's size
inline constexpr float kCarLength = 0.62f * kCarScale;
inline constexpr float kCarWidth = 0.36f * kCarScale;
inline constexpr int kRoadSections = 26;
}  // namespace carchasescene

void buildCarChaseScene(platform::World& world, platform::Scene& scene);
