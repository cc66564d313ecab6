/*
 * Runs the sorting game from the shuffle to the win. At the start the folders trade places, those
 * that end up on their own colour are marked, and play begins. From then on a tap either picks an
 * unsorted folder or, with one already out, names the shelf it should go to. A folder's place is
 * held by its transform, its currentHolder and the shelf's archiveDatas, and these must agree. Its
 * archiveState decides whether it can be picked and whether it counts as sorted.
 */
#include "minigames/ArchivingSorting_LevelManager/ArchivingSorting_LevelManager.h"

#include "core/Vibration.h"
#include "minigames/ArchivingSorting_LevelManager/ArchiveItem.h"
#include "minigames/ArchivingSorting_LevelManager/ArchivesHolder.h"
#include "minigames/kit/CameraRay.h"
#include "minigames/kit/LevelProgress.h"
#include "minigames/kit/LevelReactions.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void ArchivingSorting_LevelManager::onStart() {
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  RandomizeArchives();
  markSortedOnes();
  if (!archiveItems.empty() && sortedCount() == static_cast<int>(archiveItems.size())) {
    // A shuffle that left everything sorted would be a level without a move: mix two colours.
    for (const auto& other : archiveItems) {
      // The shuffle moves folders, not list entries, so with the scene's list this swaps Folder0_0
      // and Folder1_0. Both are set back to pre by hand, because markSortedOnes() only ever adds
      // the inPlace mark.
      if (other && archiveItems.front() && other->colorID != archiveItems.front()->colorID) {
        swapPlaces(*archiveItems.front(), *other);
        archiveItems.front()->archiveState = ArchiveState::pre;
        other->archiveState = ArchiveState::pre;
        break;
      }
    }
  }
  if (UIManager* ui = UIManager::Current("the archive level's progress")) ui->EnableSlider();
  StartLevelPlaying();
  reportShare();
}

// Folders only trade places with each other, so each shelf keeps its number of folders and its
// empty slot through the whole shuffle.
void ArchivingSorting_LevelManager::RandomizeArchives() {
  const int n = static_cast<int>(archiveItems.size());
  for (int i = 0; i < n; ++i) {
    const int j = world().random().range(0, n);
    ArchiveItem* a = archiveItems[static_cast<size_t>(i)].get();
    ArchiveItem* b = archiveItems[static_cast<size_t>(j)].get();
    if (a && b && a != b) swapPlaces(*a, *b);
  }
}

// Both slots are looked up before either record is written. With a and b side by side on one
// shelf, writing b into a's slot first would make a later slotOf(b) find the wrong one. A slot of
// -1 means no record to change.
void ArchivingSorting_LevelManager::swapPlaces(ArchiveItem& a, ArchiveItem& b) {
  ArchivesHolder* ha = a.currentHolder.get();
  ArchivesHolder* hb = b.currentHolder.get();
  const int sa = ha ? ha->slotOf(a) : -1;
  const int sb = hb ? hb->slotOf(b) : -1;
  const glm::vec3 pa = a.transform().position();
  a.transform().setPosition(b.transform().position());
  b.transform().setPosition(pa);
  // The slot records follow the picture: each folder takes the other's slot and shelf.
  if (ha && sa >= 0) ha->archiveDatas[static_cast<size_t>(sa)].archiveItem = &b;
  if (hb && sb >= 0) hb->archiveDatas[static_cast<size_t>(sb)].archiveItem = &a;
  a.currentHolder = hb;
  b.currentHolder = ha;
}

void ArchivingSorting_LevelManager::markSortedOnes() {
  for (const auto& ref : archiveItems) {
    ArchiveItem* item = ref.get();
    if (item && item->currentHolder && item->currentHolder->colorID == item->colorID)
      item->archiveState = ArchiveState::inPlace;
  }
}

int ArchivingSorting_LevelManager::sortedCount() const {
  int n = 0;
  for (const auto& ref : archiveItems) n += ref && ref->archiveState == ArchiveState::inPlace ? 1 : 0;
  return n;
}

void ArchivingSorting_LevelManager::reportShare() {
  showProgress(sortedCount(), static_cast<int>(archiveItems.size()), "the archive level's progress");
}

void ArchivingSorting_LevelManager::onUpdate() {
  const std::optional<platform::Touch> first = touch_.read(world().input());
  // The touch is read even when the level is not playing and then dropped, so only a touch that
  // begins during play reaches tapped().
  touch = isPlaying ? first : std::nullopt;
  if (touch && touch->phase == platform::TouchPhase::Began) tapped(touch->position);
}

// With a folder out, the shelf is tested first, so a tap on that folder with its own bay behind it
// goes through moveTo(), which puts it back. The second test catches a tap on the folder where no
// bay lies behind. A tap on neither leaves it out.
void ArchivingSorting_LevelManager::tapped(glm::vec2 screen) {
  platform::Camera* camera = mainCamera.get();
  if (!camera) return;
  ArchiveItem* held = hasArchive ? currentArchive.get() : nullptr;
  if (!held) {
    ArchiveItem* item = pickComponent<ArchiveItem>(world(), *camera, screen, archiveLayer);
    if (item && item->archiveState == ArchiveState::pre) select(*item);
    return;
  }
  // A folder is out: this tap picks the shelf (the ray passes the folders in front of it).
  if (ArchivesHolder* holder = pickComponent<ArchivesHolder>(world(), *camera, screen, holderLayer)) {
    moveTo(*holder);
  } else if (pickComponent<ArchiveItem>(world(), *camera, screen, archiveLayer) == held) {
    putBack();
  }
}

void ArchivingSorting_LevelManager::select(ArchiveItem& item) {
  if (!item.TouchPressed()) return;
  item.archiveState = ArchiveState::selected;
  currentArchive = &item;
  hasArchive = true;
  Vibrate(world(), kPickVibrationMs);
}

// Can be called with nothing out, as a pause does. The hold is cleared before the folder is
// touched, and only a selected folder returns to pre, so a sorted one keeps its mark.
void ArchivingSorting_LevelManager::putBack() {
  ArchiveItem* item = currentArchive.get();
  hasArchive = false;
  currentArchive = nullptr;
  if (!item) return;
  if (ArchivesHolder* own = item->currentHolder.get()) item->AddArchiveToOther(*own, glm::vec4(0.0f));
  if (item->archiveState == ArchiveState::selected) item->archiveState = ArchiveState::pre;
}

void ArchivingSorting_LevelManager::moveTo(ArchivesHolder& holder) {
  // A reference to the folder itself, so it stays usable after putBack() has cleared
  // currentArchive.
  ArchiveItem& item = *currentArchive;
  if (&holder == item.currentHolder.get()) {
    putBack();
    return;
  }
  if (holder.colorID != item.colorID) {
    platform::trace::emit("archive_wrong_shelf",
                          {{"folder", item.object().name()}, {"shelf", holder.colorID}});
    // The folder goes back before the mistake is reported, so whatever the report sets off finds
    // nothing held.
    putBack();
    reportAction(false);
    return;
  }
  const std::optional<glm::vec4> slot = holder.CheckThereIsEmptyPos();
  if (!slot) {
    putBack();  // a full shelf takes nothing; nothing lost
    return;
  }
  // Kept because the folder is set back here below, as the starting point of its flight.
  const glm::vec3 from = item.transform().position();
  item.AddArchiveToOther(holder, *slot);
  // The slot's first three numbers are its position and w is its index: w = 4 means
  // archiveDatas[4].
  if (!holder.AddAt(static_cast<int>((*slot).w), item)) {
    putBack();
    return;
  }
  hasArchive = false;
  currentArchive = nullptr;
  // Counts as sorted from here, while the picture is still on its way, so the last folder wins
  // without waiting for its flight.
  item.archiveState = ArchiveState::inPlace;
  item.transform().setPosition(from);  // the bookkeeping is done; the picture flies there
  startRoutine(item.MovePaper(glm::vec3(*slot)));
  platform::trace::emit("archive_sorted", {{"folder", item.object().name()}, {"count", sortedCount()}});
  reportAction(true);
  reportShare();
  if (sortedCount() == static_cast<int>(archiveItems.size())) LevelCompleted();
}

void ArchivingSorting_LevelManager::PauseLevelPlaying() {
  LevelManager::PauseLevelPlaying();
  putBack();  // the chest screen's finger never reaches the shelves
}

void ArchivingSorting_LevelManager::OnLevelAction(bool good) {
  if (isPlaying) levelreactions::react(world(), good);
}

void ArchivingSorting_LevelManager::LevelCompleted() {
  // A level that has already ended gets no second confetti and no second win.
  if (ended()) return;
  if (platform::ParticleSystem* fx = endParticles.get()) fx->play();
  win();
}
