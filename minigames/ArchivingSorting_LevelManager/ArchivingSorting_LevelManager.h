#pragma once
// The archive-sorting level: coloured folders stand mixed on coloured shelves. Tap a folder to pull it
// out, then tap a shelf: one of the folder's colour with a free slot takes it (it flies there and counts
// as sorted); a shelf of another colour costs a life and the folder goes back; its own shelf or a full
// one just puts it back. Every folder sorted wins. Plays as soon as the scene is shown.
#include <optional>
#include <vector>

#include "core/LevelManager.h"
#include "minigames/kit/LevelTouch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Ref.h"

class ArchiveItem;
class ArchivesHolder;

class ArchivingSorting_LevelManager : public LevelManager {
  PRECINCT_COMPONENT(ArchivingSorting_LevelManager)
 public:
  static constexpr int kPickVibrationMs = 40;

  uint32_t holderLayer = 0;
  uint32_t archiveLayer = 0;
  std::vector<platform::Ref<ArchiveItem>> archiveItems;
  platform::Ref<platform::ParticleSystem> endParticles;
  std::optional<platform::Touch> touch;
  platform::Ref<platform::Camera> mainCamera;
  platform::Ref<ArchiveItem> currentArchive;
  bool hasArchive = false;

  void onStart() override;
  void onUpdate() override;

  void PauseLevelPlaying() override;
  void OnLevelAction(bool good) override;
  void LevelCompleted() override;

  // Swaps folders i and j for random j, each swap exchanging their places: positions, shelves and slots.
  void RandomizeArchives();
  int sortedCount() const;

 private:
  void tapped(glm::vec2 screen);
  void select(ArchiveItem& item);
  void putBack();
  void moveTo(ArchivesHolder& holder);
  void swapPlaces(ArchiveItem& a, ArchiveItem& b);
  void markSortedOnes();
  void reportShare();

  LevelTouch touch_;
};
