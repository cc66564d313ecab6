#pragma once
// The helicopter-rescue level: the sea seen from the side, three floats with a person each bobbing on
// it, and the police helicopter crossing from left to right with its rope and hook.
namespace platform {
class World;
class Scene;
}  // namespace platform

void buildHelicopterScene(platform::World& world, platform::Scene& scene);
