#pragma once
// The drag-puzzle level: a detective's desk seen from above, a framed puzzle board in the upper half
// (one of three pictures, 4, 6 or 9 pieces) and ten scatter spots on a blotter below it.
namespace platform {
class World;
class Scene;
}  // namespace platform

namespace dragpuzzlescene {
inline constexpr int kPieceLayer = 12;  // the pieces' colliders
inline constexpr float kPieceSize = 0.44f;
inline constexpr float kRestZ = 0.15f;  // pieces on the board and on the blotter
inline constexpr int kScatterColumns = 5;
inline constexpr int kScatterSpots = 10;  // the largest puzzle has 9 pieces
}  // namespace dragpuzzlescene

void buildDragPuzzleScene(platform::World& world, platform::Scene& scene);
