#pragma once
// Fills the main scene's reward holders: the flying key and heart and the chest screen, under the HUD
// canvas, and adds the ad manager. The holders are found by name under hud.
namespace platform {
class Object;
class World;
}  // namespace platform

void buildRewardScreens(platform::World& world, platform::Object& hud);
