#pragma once
// The fake-money level: six banknotes on a desk under a lamp, a magnifying glass beside them.
namespace platform {
class World;
struct Scene;
}  // namespace platform

namespace scandollarsscene {
inline constexpr int kNoteLayer = 8;
inline constexpr int kToolLayer = 9;
inline constexpr const char* kNoteTag = "target";
inline constexpr const char* kGlass = "MagnifyingGlass";
inline constexpr const char* kDefectMark = "DefectMark";  // a child of each fake note
}  // namespace scandollarsscene

void buildScanDollarsScene(platform::World& world, platform::Scene& scene);
