#pragma once
// The target-shooting level: a shooting booth seen straight on through an orthographic camera, so the
// crosshair in front lines up on screen with the target its shot along -z meets; four paper targets on
// posts, a backstop wall behind them, the bullet and impact pools.
namespace platform {
class World;
class Scene;
}  // namespace platform

namespace shootingscene {
inline constexpr int kTargetLayer = 12;  // the targets' colliders, met by the shot ray
inline constexpr int kBulletLayer = 13;  // the bullets, which the bullets' own sweep leaves out
}  // namespace shootingscene

void buildShootingTargetScene(platform::World& world, platform::Scene& scene);
