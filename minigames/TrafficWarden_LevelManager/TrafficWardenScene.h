#pragma once
// The traffic-warden level: a country crossing seen from above and behind the queue. The controlled road
// runs up the screen through a cross road; a row of bollards and the warden's stop paddle hold the queue.
namespace platform {
class World;
class Scene;
}  // namespace platform

namespace wardenscene {
inline constexpr int kGroundLayer = 10;
inline constexpr int kStopLayer = 12;       // the barrier's stop collider
inline constexpr int kQueueLayer = 13;      // the controlled cars: the ones behind see them
inline constexpr int kCrossLayer = 14;      // cross traffic: no probe sees it
inline constexpr float kSpawnZ = -3.6f;     // controlled cars appear below the screen
inline constexpr float kBarrierZ = -0.45f;  // the stop collider's near face
inline constexpr float kCrossRoadHalf = 0.25f;
inline constexpr float kQueueRoadHalf = 0.22f;
inline constexpr float kTargetZ = 0.75f;
inline constexpr float kQueueEndZ = 3.2f;
inline constexpr float kCrossSpawnX = -3.0f;
inline constexpr float kCrossEndX = 3.0f;
inline constexpr float kCarScale = 0.58f;  // the kit's toy car, short enough for the stopping distances
inline constexpr float kCarLength = 0.62f * kCarScale;
inline constexpr float kCarWidth = 0.36f * kCarScale;
inline constexpr float kCrossSpeed = 1.6f;
inline constexpr const char* kBarrierControl = "BarrierControl";
}  // namespace wardenscene

void buildTrafficWardenScene(platform::World& world, platform::Scene& scene);
