#pragma once
// A shelf of the archive: its colour number and its slots in order. A slot is free when no folder stands
// in it. A full shelf answers "none" (never slot 0), so nothing is ever written over a folder.
#include <optional>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "minigames/ArchivingSorting_LevelManager/ArchiveData.h"
#include "platform/runtime/Component.h"

class ArchiveItem;

class ArchivesHolder : public platform::Component {
  PRECINCT_COMPONENT(ArchivesHolder)
 public:
  int colorID = 0;
  std::vector<ArchiveData> archiveDatas;

  // Into the first free slot; that slot's world position, or none when the shelf is full.
  std::optional<glm::vec3> PutArchive(ArchiveItem& item);
  // (x, y, z of the first free slot, its index), or none when the shelf is full.
  std::optional<glm::vec4> CheckThereIsEmptyPos() const;
  // Into slot i; refused (false, logged) when i is out of range or the slot holds another folder.
  bool AddAt(int i, ArchiveItem& item);
  void RemoveArchive(const ArchiveItem& item);
  // The slot holding the folder, or -1.
  int slotOf(const ArchiveItem& item) const;
  int freeSlots() const;
};
