#pragma once
// The paper-toss level: an office seen from behind the desk, a paper ball on the desk's front edge and
// a waste basket standing on the carpet further in; floor and desk top are "end" surfaces.
namespace platform {
class World;
class Scene;
}  // namespace platform

void buildPaperTossScene(platform::World& world, platform::Scene& scene);
