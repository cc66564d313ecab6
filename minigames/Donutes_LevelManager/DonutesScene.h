#pragma once
// The donut level: a kitchen counter seen from the front, the fryer, the syrup bowls and the sprinkle
// jars in a row along x (the jars where the sweets station's drag box lies), the plate and the cup
// mascot in front; the camera pans from station to station.
namespace platform {
class World;
class Scene;
}  // namespace platform

namespace donutscene {
inline constexpr int kBowlLayer = 10;   // syrup bowls, picked by a tap
inline constexpr int kJarLayer = 11;    // sprinkle jars, picked by a tap
inline constexpr int kMeterLayer = 12;  // the meter's zones and needle
inline constexpr float kFryX = -6.06f;
inline constexpr float kSyrupX = -4.545f;
inline constexpr float kSweetsX = -3.032f;  // the middle of the jar's drag box
inline constexpr float kStationZ = 0.654f;
}  // namespace donutscene

void buildDonutesScene(platform::World& world, platform::Scene& scene);
