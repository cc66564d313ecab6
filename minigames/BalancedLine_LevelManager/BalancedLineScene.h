#pragma once
// The balanced-line scene: a tightrope between two rooftops high over the city, the officer at the left
// end, the suspect waiting on the right roof, the tilt gauge over the rope. The names the bot looks for.
namespace platform {
class Scene;
class World;
}  // namespace platform

namespace balancedlinescene {

constexpr const char* kWalker = "RopeWalker";
constexpr const char* kBody = "Body";  // under the walker: turned by the tilt about z
constexpr const char* kTauntBubble =
    "TauntBubble";  // the suspect's taunt, shown at the start and each wobble

}  // namespace balancedlinescene

void buildBalancedLineScene(platform::World& world, platform::Scene& scene);
