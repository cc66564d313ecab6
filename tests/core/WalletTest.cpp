// The wallet: stored totals brought into range at launch, sums that stop at their bounds, payments
// stored in their own frame and the HUD following every change.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/FlowTestSupport.h"
#include "core/LogItems.h"
#include "core/Wallet.h"
#include "platform/runtime/Log.h"

using namespace flowtest;

namespace {

// Money and coins have a floor of 0 and the level a floor of 1, while INT_MAX is still in range.
// Each value is corrected on its own: -5 money becomes 0 and leaves 40 coins and level 7 alone.
TEST(WalletTest, StoredTotalsOutOfRangeAreCorrectedOnceAndStoredBack) {
  struct Case {
    int money, coins, level;
    int wantMoney, wantCoins, wantLevel;
    bool logged;
  };
  const Case cases[] = {
      {150, 40, 7, 150, 40, 7, false},    {-5, 40, 7, 0, 40, 7, true},
      {150, INT_MIN, 7, 150, 0, 7, true}, {150, 40, 0, 150, 40, 1, true},
      {-1, -1, -30, 0, 0, 1, true},       {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, false},
  };
  for (const Case& c : cases) {
    const std::string name =
        std::to_string(c.money) + " " + std::to_string(c.coins) + " " + std::to_string(c.level);
    platform::LogCapture log;
    // Declared before the run, so the directory is destroyed after the world that keeps its store
    // there.
    TempDir dir;
    FlowWorld run({.levelScenes = 2, .dataDir = dir.path.string()});
    run.store().setInt("moneyCollected", c.money);
    run.store().setInt("coinCollected", c.coins);
    run.store().setInt("levelIndex", c.level);
    // The bad totals must be in the store before launch, which is when the wallet takes them over.
    run.store().flush();
    run.launch();
    Wallet& wallet = run.game().wallet();
    EXPECT_EQ(wallet.money(), c.wantMoney) << name;
    EXPECT_EQ(wallet.coins(), c.wantCoins) << name;
    EXPECT_EQ(wallet.level(), c.wantLevel) << name;
    EXPECT_EQ(run.ui().coinsText->text(), std::to_string(c.wantCoins)) << name;
    // One line per launch, not per value: -1, -1 and -30 are three corrections and one log entry.
    EXPECT_EQ(log.count(LogItem::StoredProgressOutOfRange), c.logged ? 1 : 0) << name;
    // The corrected totals replace the bad ones with the next payment's store.
    run.ui().AddCoinsAmount(0, "nothing");
    // A payment is stored at the end of its frame, so the store is read only after a step. Even a
    // payment of 0 leads to a store.
    run.step();
    EXPECT_EQ(run.store().pendingCount(), 0) << name;
    EXPECT_EQ(run.store().getInt("levelIndex"), c.wantLevel) << name;
    EXPECT_EQ(run.store().getInt("moneyCollected"), c.wantMoney) << name;
  }
}

// Sums are held between 0 and INT_MAX. INT_MAX - 5 plus 20 would pass the top by 15 and stops at
// INT_MAX; 10 minus 25 would be -15 and stops at 0.
TEST(WalletTest, SumsStopAtTheirBoundsInsteadOfWrapping) {
  struct Case {
    int start, add, want;
  };
  const Case cases[] = {
      {INT_MAX, 20, INT_MAX}, {INT_MAX - 5, 20, INT_MAX},  {10, 20, 30}, {10, -25, 0},
      {0, INT_MIN, 0},        {INT_MAX, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    TempDir dir;
    FlowWorld run({.levelScenes = 2, .dataDir = dir.path.string()});
    run.store().setInt("coinCollected", c.start);
    run.store().setInt("moneyCollected", c.start);
    run.launch();
    run.ui().AddCoinsAmount(c.add, "test");
    // Coins and money are paid through different calls, so both start from the same total and must
    // stop at the same bound.
    run.ui().IncreaseScoreValue(c.add);
    EXPECT_EQ(run.ui().coins(), c.want) << c.start << " + " << c.add;
    EXPECT_EQ(run.ui().money(), c.want) << c.start << " + " << c.add;
    EXPECT_EQ(run.ui().coinsText->text(), std::to_string(c.want));
    run.step();
    EXPECT_EQ(run.store().getInt("coinCollected"), c.want);
  }
}

// Several payments in one frame cost one flush, yet the HUD gets each new total as it happens.
TEST(WalletTest, OneFlushPerPaymentFrameAndTheHudFollowsEachChange) {
  TempDir dir;
  FlowWorld run({.levelScenes = 2, .dataDir = dir.path.string()});
  run.launch();
  TraceRecorder trace;
  run.ui().DoubleCoinsRewardReturn();  // the bonus and the next-level coins, one frame
  EXPECT_EQ(run.ui().coins(), 60);
  EXPECT_TRUE(trace.named("store_flush").empty()) << "stored at the end of the frame";
  run.step();
  ASSERT_EQ(trace.named("store_flush").size(), 1u);
  // Both payments change the same stored key, so the flush writes one value, the final 60.
  EXPECT_EQ(trace.named("store_flush")[0]["count"], 1);
  std::vector<int> shown;
  for (const auto& e : trace.named("coins")) shown.push_back(e["total"].get<int>());
  // From an empty store the total goes 0, 40, 60: the first payment is 40 and the second 20, each
  // reported separately.
  EXPECT_EQ(shown, (std::vector<int>{40, 60}));
  run.step(5);
  EXPECT_EQ(trace.named("store_flush").size(), 1u) << "nothing more to store";
}

}  // namespace
