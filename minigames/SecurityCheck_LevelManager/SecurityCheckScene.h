#pragma once
// The security check: a queue of travellers walking up to the detector arch, the hand-held detector at
// the bottom, the tray the found items fly to.
namespace platform {
class World;
struct Scene;
}  // namespace platform

namespace securitycheckscene {
inline constexpr int kItemLayer = 8;
inline constexpr int kDetectorLayer = 9;
inline constexpr const char* kTravellerTag = "Player";
inline constexpr const char* kItemName = "HiddenItem";
inline constexpr const char* kGate = "GatePoint";  // where the traveller being checked stands
}  // namespace securitycheckscene

void buildSecurityCheckScene(platform::World& world, platform::Scene& scene);
