#pragma once
// The archive-sorting scene: three coloured shelves on the archive room's wall, twelve folders mixed on
// them. The names the scripted player looks for.
namespace platform {
class Scene;
class World;
}  // namespace platform

namespace archivescene {

constexpr int kHolderLayer = 10;
constexpr int kFolderLayer = 11;
constexpr const char* kShelfPrefix = "Shelf";    // Shelf0, Shelf1, Shelf2: colour numbers 0, 1, 2
constexpr const char* kFolderPrefix = "Folder";  // FolderC_K: colour C, K-th of that colour
constexpr const char* kSlotPrefix = "Slot";      // under each shelf: Slot0 … Slot4
constexpr const char* kShelfFace = "Face";       // under each shelf: the board's centre, where a tap lands

}  // namespace archivescene

void buildArchivingSortingScene(platform::World& world, platform::Scene& scene);
