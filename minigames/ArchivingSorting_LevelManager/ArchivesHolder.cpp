/*
 * Keeps track of which folder stands in which slot of a shelf. PutArchive finds the first free
 * slot and enters the folder through AddAt, which checks the index and refuses to replace another
 * folder. Only the slot list changes here: moving the folder and setting its currentHolder are
 * left to the caller.
 */
#include "minigames/ArchivingSorting_LevelManager/ArchivesHolder.h"

#include <string>

#include "minigames/ArchivingSorting_LevelManager/ArchiveItem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"

namespace {

glm::vec3 slotPosition(const ArchiveData& slot) {
  // A slot without a marker object counts as standing at the world origin.
  const platform::Object* pos = slot.pos.get();
  return pos ? pos->transform().position() : glm::vec3(0.0f);
}

}  // namespace

std::optional<glm::vec3> ArchivesHolder::PutArchive(ArchiveItem& item) {
  const std::optional<glm::vec4> free = CheckThereIsEmptyPos();
  if (!free) return std::nullopt;
  // w carries the slot index as a float, so slot 2 travels as 2.0 and is cast back to 2.
  AddAt(static_cast<int>((*free).w), item);
  return glm::vec3(*free);
}

std::optional<glm::vec4> ArchivesHolder::CheckThereIsEmptyPos() const {
  for (size_t i = 0; i < archiveDatas.size(); ++i) {
    if (!archiveDatas[i].archiveItem) return glm::vec4(slotPosition(archiveDatas[i]), static_cast<float>(i));
  }
  return std::nullopt;
}

bool ArchivesHolder::AddAt(int i, ArchiveItem& item) {
  if (i < 0 || i >= static_cast<int>(archiveDatas.size())) {
    platform::log::error("Archive: slot " + std::to_string(i) + " of " + object().name() + " does not exist");
    return false;
  }
  ArchiveData& slot = archiveDatas[static_cast<size_t>(i)];
  // Entering a folder again in the slot it already holds is accepted and changes nothing.
  if (slot.archiveItem && slot.archiveItem.get() != &item) {
    platform::log::error("Archive: slot " + std::to_string(i) + " of " + object().name() + " is taken");
    return false;
  }
  slot.archiveItem = &item;
  return true;
}

// Frees the first slot that holds the folder; a folder not on this shelf changes nothing.
void ArchivesHolder::RemoveArchive(const ArchiveItem& item) {
  for (ArchiveData& slot : archiveDatas) {
    if (slot.archiveItem.get() == &item) {
      slot.archiveItem = nullptr;
      return;
    }
  }
}

int ArchivesHolder::slotOf(const ArchiveItem& item) const {
  for (size_t i = 0; i < archiveDatas.size(); ++i) {
    if (archiveDatas[i].archiveItem.get() == &item) return static_cast<int>(i);
  }
  return -1;
}

int ArchivesHolder::freeSlots() const {
  int n = 0;
  for (const ArchiveData& slot : archiveDatas) n += slot.archiveItem ? 0 : 1;
  return n;
}
