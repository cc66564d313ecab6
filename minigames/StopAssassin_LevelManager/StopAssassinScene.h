#pragma once
// The stop-the-assassin scene: a parade street seen from the front, the VIP and a guard walking it, a
// crowd on both pavements. The names the scripted player looks for.
namespace platform {
class Scene;
class World;
}  // namespace platform

namespace stopassassinscene {

constexpr int kCrowdLayer = 9;
constexpr const char* kCrowd = "Crowd";  // every person is a child: Person0, Person1, ...
constexpr const char* kPersonPrefix = "Person";
constexpr const char* kAimMarker = "AimMarker";  // on a person, active while they aim
constexpr float kBodyCentreY = 0.3f;             // above a person's feet: where a tap lands on them

}  // namespace stopassassinscene

void buildStopAssassinScene(platform::World& world, platform::Scene& scene);
