#pragma once
// The stamp level: a desk seen from above, the face-down stack of documents at the top left, the
// finished pile at the top right, the document being read in the middle and the stamp on its ink pad.
namespace platform {
class World;
class Scene;
}  // namespace platform

namespace stampscene {
inline constexpr int kFieldLayer = 8;  // the documents' stamp fields, the only thing a tap can hit
}  // namespace stampscene

void buildStampApprovalScene(platform::World& world, platform::Scene& scene);
