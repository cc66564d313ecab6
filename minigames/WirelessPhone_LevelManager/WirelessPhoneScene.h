#pragma once
// The walkie-talkie repair: a police walkie-talkie on a workbench, its back cover held by four screws,
// and below it a tray of four new parts (battery, chip, speaker, antenna module) shown once it is open.
namespace platform {
class World;
class Scene;
}  // namespace platform

namespace wirelessphonescene {
inline constexpr int kPartLayer = 13;  // the parts' colliders
inline constexpr int kPartCount = 4;
}  // namespace wirelessphonescene

void buildWirelessPhoneScene(platform::World& world, platform::Scene& scene);
