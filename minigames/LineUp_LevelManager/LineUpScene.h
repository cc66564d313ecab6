#pragma once
// The suspect line-up: five suspects against the height chart, the evidence board above them riding with
// the camera, the arrest button below.
namespace platform {
class World;
struct Scene;
}  // namespace platform

namespace lineupscene {
inline constexpr int kSuspectLayer = 8;
inline constexpr const char* kSuspectTag = "target";
inline constexpr const char* kBoard = "EvidenceBoard";
inline constexpr const char* kArrestButton = "ArrestButton";
// The names of a suspect's parts and of a clue on the board, by kind of item: what the eye compares.
inline constexpr const char* kPartNames[] = {"Hair", "Hat", "Shirt", "Glasses", "Shoe", "Watch"};
}  // namespace lineupscene

void buildLineUpScene(platform::World& world, platform::Scene& scene);
