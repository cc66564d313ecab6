/*
 * Moves a folder out of its slot, back into it or over to another shelf, switching its highlight
 * to match. pulled_ remembers whether the pull-out offset is applied, so it is taken off only when
 * it was added.
 */
#include "minigames/ArchivingSorting_LevelManager/ArchiveItem.h"

#include "minigames/ArchivingSorting_LevelManager/ArchivesHolder.h"
#include "minigames/kit/ArcFlight.h"
#include "platform/runtime/Transform.h"

bool ArchiveItem::TouchPressed() {
  if (archiveState != ArchiveState::pre) return false;
  transform().setLocalPosition(transform().localPosition() + glm::vec3(0.0f, 0.0f, kPullOut));
  pulled_ = true;
  showHighlight(true);
  return true;
}

void ArchiveItem::AddArchiveToOther(ArchivesHolder& holder, const glm::vec4& newPos) {
  showHighlight(false);
  if (&holder == currentHolder.get()) {
    if (pulled_) transform().setLocalPosition(transform().localPosition() - glm::vec3(0.0f, 0.0f, kPullOut));
    pulled_ = false;
    return;
  }
  pulled_ = false;
  transform().setPosition(glm::vec3(newPos));
  // The old shelf must let go before currentHolder is overwritten, or its slot would go on
  // counting as taken.
  if (ArchivesHolder* old = currentHolder.get()) old->RemoveArchive(*this);
  currentHolder = &holder;
}

platform::Routine ArchiveItem::MovePaper(glm::vec3 targetPos) {
  co_await arcFlight(transform(), {.to = targetPos, .seconds = kFlightSeconds, .height = kFlightHeight});
}

void ArchiveItem::showHighlight(bool on) {
  if (platform::Object* h = highlight.get()) h->setActive(on);
}
