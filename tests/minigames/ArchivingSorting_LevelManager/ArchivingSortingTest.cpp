// The archive: a shelf's slot bookkeeping (full is "none", never slot 0; a taken slot is never written
// over), the shuffle keeping the records true to the picture, the folder's pull and push-back, and the
// level played with taps: a right shelf sorts, a wrong one costs a life and puts the folder back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "minigames/ArchivingSorting_LevelManager/ArchiveItem.h"
#include "minigames/ArchivingSorting_LevelManager/ArchivesHolder.h"
#include "minigames/ArchivingSorting_LevelManager/ArchivingSortingScene.h"
#include "minigames/ArchivingSorting_LevelManager/ArchivingSorting_LevelManager.h"
#include "minigames/LevelSession.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

class Archive : public leveltest::LevelSession {
 public:
  explicit Archive(uint64_t seed = 1)
      : LevelSession({.seed = seed,
                      .sceneName = "ArchivingSorting",
                      .build = buildArchivingSortingScene,
                      .uiSystem = true}) {}
  int lives() { return ui().currentLivesCount; }
  void tap(const glm::vec3& at) { LevelSession::tap(screen(at)); }
  ArchivingSorting_LevelManager& level() { return *world().findComponent<ArchivingSorting_LevelManager>(); }
  ArchivesHolder& shelf(int colour) {
    return *world().find(archivescene::kShelfPrefix + std::to_string(colour))->getComponent<ArchivesHolder>();
  }
  void tapShelf(int colour) {
    tap(world()
            .find(archivescene::kShelfPrefix + std::to_string(colour))
            ->findChild(archivescene::kShelfFace)
            ->transform()
            .position());
  }
  // A folder standing on a shelf of another colour; with `ready`, one whose own shelf has room.
  ArchiveItem* misplaced(bool ready = false) {
    for (auto& f : level().archiveItems) {
      if (f->archiveState != ArchiveState::pre) continue;
      if (!ready || shelf(f->colorID).CheckThereIsEmptyPos()) return f.get();
    }
    return nullptr;
  }
};

// Every folder stands where its shelf's record says, and every record names a folder standing there.
void expectBookkeepingTrue(Archive& a) {
  int recorded = 0;
  for (int c = 0; c < 3; ++c) {
    ArchivesHolder& shelf = a.shelf(c);
    for (const ArchiveData& slot : shelf.archiveDatas) {
      if (!slot.archiveItem) continue;
      ++recorded;
      EXPECT_EQ(slot.archiveItem->currentHolder.get(), &shelf);
      EXPECT_LT(glm::distance(slot.archiveItem->transform().position(), slot.pos->transform().position()),
                1e-4f);
    }
  }
  EXPECT_EQ(recorded, static_cast<int>(a.level().archiveItems.size()));
}

}  // namespace

TEST(ArchivesHolder, AFullShelfAnswersNoneAndATakenSlotIsNeverWrittenOver) {
  Archive a;
  ArchivesHolder& shelf = a.shelf(0);
  ArchiveItem* extra = a.misplaced();
  ASSERT_NE(extra, nullptr);
  // Fill its spare with a stand-in record, then ask again.
  const std::optional<glm::vec4> spare = shelf.CheckThereIsEmptyPos();
  ASSERT_TRUE(spare.has_value());
  ArchiveItem* first = shelf.archiveDatas[0].archiveItem.get();
  ASSERT_TRUE(shelf.AddAt(static_cast<int>(spare->w), *extra));
  EXPECT_FALSE(shelf.CheckThereIsEmptyPos().has_value());
  EXPECT_FALSE(shelf.PutArchive(*extra).has_value());
  LogCapture log;
  const struct { int slot; } refused[] = {{0}, {-1}, {static_cast<int>(shelf.archiveDatas.size())}};
  for (const auto& r : refused) EXPECT_FALSE(shelf.AddAt(r.slot, *extra)) << r.slot;
  EXPECT_EQ(shelf.archiveDatas[0].archiveItem.get(), first);  // slot 0 kept its folder
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST(ArchivingSorting, EveryShuffleKeepsTheSlotRecordsTrueAndCountsFoldersAlreadyHome) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    Archive a(seed);
    expectBookkeepingTrue(a);
    int home = 0;
    for (auto& f : a.level().archiveItems) {
      const bool onOwn = f->currentHolder->colorID == f->colorID;
      EXPECT_EQ(f->archiveState == ArchiveState::inPlace, onOwn) << seed;
      home += onOwn ? 1 : 0;
    }
    EXPECT_LT(home, static_cast<int>(a.level().archiveItems.size())) << "nothing to sort, seed " << seed;
    EXPECT_EQ(a.level().state(), LevelState::Playing);
  }
}

TEST(ArchiveItem, PullsOutOnlyFromItsSlotAndItsOwnShelfOnlyPushesItBack) {
  Archive a;
  ArchiveItem& folder = *a.misplaced();
  const glm::vec3 rest = folder.transform().localPosition();
  ASSERT_TRUE(folder.TouchPressed());
  EXPECT_NEAR(folder.transform().localPosition().z, rest.z + ArchiveItem::kPullOut, 1e-6f);
  folder.AddArchiveToOther(*folder.currentHolder, glm::vec4(9.0f, 9.0f, 9.0f, 3.0f));
  EXPECT_LT(glm::distance(folder.transform().localPosition(), rest), 1e-6f);
  folder.AddArchiveToOther(*folder.currentHolder, glm::vec4(0.0f));  // not pulled: stays
  EXPECT_LT(glm::distance(folder.transform().localPosition(), rest), 1e-6f);
  folder.archiveState = ArchiveState::inPlace;
  EXPECT_FALSE(folder.TouchPressed());
  EXPECT_LT(glm::distance(folder.transform().localPosition(), rest), 1e-6f);
}

TEST(ArchivingSorting, ARightShelfSortsAWrongOneCostsALifeAndEveryFolderHomeWins) {
  Archive a;
  ArchiveItem& folder = *a.misplaced();
  const int own = folder.colorID;
  const int stands = folder.currentHolder->colorID;
  const int third = 3 - own - stands;
  const glm::vec3 rest = folder.transform().position();
  a.tap(rest);
  EXPECT_EQ(folder.archiveState, ArchiveState::selected);
  a.tapShelf(third);
  EXPECT_EQ(a.lives(), 2);
  EXPECT_EQ(folder.archiveState, ArchiveState::pre);
  EXPECT_LT(glm::distance(folder.transform().position(), rest), 1e-4f);
  expectBookkeepingTrue(a);

  // Then every misplaced folder to its own shelf, the bot's way; the shelves always have room.
  for (int guard = 0; guard < 20 && a.misplaced(); ++guard) {
    ASSERT_NE(a.misplaced(true), nullptr) << "no move left";
    ArchiveItem& next = *a.misplaced(true);
    a.tap(next.transform().position());
    a.tapShelf(next.colorID);
    a.step(32);
  }
  EXPECT_EQ(a.level().state(), LevelState::Won);
  EXPECT_EQ(a.lives(), 2);
  expectBookkeepingTrue(a);
}
