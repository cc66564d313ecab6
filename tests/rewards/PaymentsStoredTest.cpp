// Coins paid by a chest, the wheel and a double-coins video are on the disk right after the frame that
// paid them, long before the next level change: read from the file through a second connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "core/FlowTestSupport.h"
#include "rewards/ChestsManager.h"
#include "rewards/wheel/FortuneWheel.h"
#include "rewards/wheel/FortuneWheelRewardWindow.h"

using namespace flowtest;

namespace {

// The stored coins as another process would read them now; -1 when there are none.
int coinsOnDisk(const std::string& file) {
  sqlite3* db = nullptr;
  int coins = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'coinCollected'", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      if (sqlite3_step(stmt) == SQLITE_ROW) coins = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return coins;
}

ChestsManager& chests(FlowWorld& run) {
  return *run.world().find("HUDCanvas")->findDescendant("ChestsScreen")->getComponent<ChestsManager>();
}

void pickAChest(FlowWorld& run) {
  run.game().ShowChests();
  run.step();
  for (auto& chest : chests(run).chests) {
    if (chest && chest->pickable()) {
      chests(run).OnChestTouched(*chest);
      return;
    }
  }
  ADD_FAILURE() << "no chest to pick";
}

void spinTheWheel(FlowWorld& run) {
  run.game().ShowFortuneWheel();
  run.step();
  FortuneWheel* wheel = run.world().findComponents<FortuneWheel>().front();
  wheel->Spin();
  for (int i = 0; i < 30 * 60 && !wheel->rewardWindow->activeInHierarchy(); ++i) run.step();
  run.step(40);  // the window's fade-in
  wheel->rewardWindow->getComponent<FortuneWheelRewardWindow>()->OnCollectRewardButton();
}

TEST(PaymentsStoredTest, EachPaymentIsOnTheDiskAfterItsFrame) {
  struct Case {
    const char* name;
    std::function<void(FlowWorld&)> pay;
  };
  const Case cases[] = {
      {"chest pick", pickAChest},
      {"wheel spin", spinTheWheel},
      {"double coins", [](FlowWorld& run) { run.ui().DoubleCoinsRewardReturn(); }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    FlowWorld run({.levelScenes = 2, .dataDir = dir.path.string()});
    run.launch();
    const std::string file = run.store().path();
    ASSERT_EQ(coinsOnDisk(file), -1) << c.name;
    c.pay(run);
    // Step to the payment's frame; the frame that pays also stores.
    for (int i = 0; i == 0 || (i < 20 * 60 && run.ui().coins() == 0); ++i) run.step();
    ASSERT_GT(run.ui().coins(), 0) << c.name << ": never paid";
    EXPECT_EQ(coinsOnDisk(file), run.ui().coins()) << c.name;
    EXPECT_EQ(run.game().currentLevelIndex(), 1) << c.name << ": before any level change";
  }
}

}  // namespace
