/*
 * Plays visits to the chest screen, from the third key to the return to the level, with a fake HUD
 * and simulated videos. The helpers act as the player: they collect keys, touch closed chests and
 * sum what was paid. A touch uses up its pick at once but the prize event comes later, so the
 * tests step time between touching and counting. A visit allows three picks and a rewarded video
 * two more; the gold chest needs its own video and no key.
 */
#include <gtest/gtest.h>

#include "RewardsWorld.h"

using rewardtest::RewardsWorld;

namespace {

// Taps the key and, unless it opened the chests, lets it reach its slot.
void collectKey(RewardsWorld& w) {
  w.key().object().setActive(true);
  w.step();
  w.key().OnClick();
  w.seconds(1.0f);
}

// Skips empty entries and chests that are already opened or were made unpickable. It reads only
// m.chests; the tests reach the gold chest through its own member.
std::vector<Chest*> closedChests(ChestsManager& m) {
  std::vector<Chest*> out;
  for (auto& c : m.chests)
    if (c && c->pickable()) out.push_back(c.get());
  return out;
}

// The list is built anew for each touch because a touch that counts makes its chest unpickable.
// One that opens nothing leaves the list as it was, so the next round would touch the same chest
// again. The ASSERT leaves only this helper; the calling test goes on.
void pick(RewardsWorld& w, int n) {
  for (int i = 0; i < n; ++i) {
    std::vector<Chest*> closed = closedChests(w.chests());
    ASSERT_FALSE(closed.empty());
    w.chests().OnChestTouched(*closed.front());
  }
}

// False for an unset reference too, and for a button that is active itself but sits under a hidden
// parent.
bool shown(const platform::Ref<platform::Button>& b) { return b && b->object().activeInHierarchy(); }

// Adds plain and gold prizes alike, over the whole trace and not just the latest visit.
int paid(const RewardsWorld& w) {
  int sum = 0;
  for (const auto& e : w.trace.named("chest_opened")) sum += e["prize"].get<int>();
  return sum;
}

// The third key: the chest screen over the paused level.
void openChests(RewardsWorld& w) {
  collectKey(w);
  collectKey(w);
  collectKey(w);
}

}  // namespace

TEST(ChestsTest, ThirdKeyThreePicksVideoForTwoMoreAndTheGoldChest) {
  RewardsWorld w;
  w.launch();
  const int coinsBefore = w.ui().coins();
  openChests(w);
  ASSERT_TRUE(w.game().chestsActive);
  EXPECT_EQ(w.hud.keysAdded, 2);  // the third key never reaches the panel
  EXPECT_EQ(w.level()->pauses, 1);
  ChestsManager& m = w.chests();
  ASSERT_TRUE(m.object().activeInHierarchy());
  EXPECT_EQ(m.keysText->text(), "Pick 3 Chests");
  EXPECT_FALSE(shown(m.watchVideoButton));

  // Three quick taps: each opens its chest, pays its own prize and uses a key.
  pick(w, 3);
  EXPECT_EQ(m.currentOpenedChests, 3);
  // The picks are counted at once but paid after the opening, so the events are read only 2.3 s
  // later.
  w.seconds(2.3f);
  ASSERT_EQ(w.count("chest_opened"), 3);
  for (const auto& e : w.trace.named("chest_opened")) {
    EXPECT_GE(e["prize"].get<int>(), 50);
    EXPECT_LT(e["prize"].get<int>(), 100);
  }
  EXPECT_TRUE(shown(m.watchVideoButton));
  EXPECT_FALSE(m.keysText->object().activeInHierarchy());
  EXPECT_FALSE(shown(m.NoThanksButton));
  // The no-thanks button comes later than the video offer: still hidden at 2.3 s, there at 3.4 s.
  w.seconds(1.1f);
  EXPECT_TRUE(shown(m.NoThanksButton));
  // A fourth pick with every key used opens nothing.
  const int closedBefore = static_cast<int>(closedChests(m).size());
  pick(w, 1);
  EXPECT_EQ(static_cast<int>(closedChests(m).size()), closedBefore);

  // The video for two more picks.
  m.OnWatchVideoButton();
  w.seconds(6.0f);
  EXPECT_TRUE(m.secondTime);
  // The video gives its picks by setting the count back: 3 opened becomes 1, and 3 - 1 = 2 are
  // left, as the text says.
  EXPECT_EQ(m.currentOpenedChests, 1);
  EXPECT_EQ(m.keysText->text(), "Pick 2 Chests");
  EXPECT_FALSE(shown(m.watchVideoButton));

  // The gold chest: a video, then the bigger prize; it uses no key.
  m.OnChestTouched(*m.goldChest);
  // First the video, then the opening; the prize event is there only after both.
  w.seconds(6.0f);
  w.seconds(2.5f);
  ASSERT_EQ(w.count("chest_opened"), 4);
  const auto gold = w.trace.named("chest_opened").back();
  EXPECT_TRUE(gold["gold"].get<bool>());
  EXPECT_GE(gold["prize"].get<int>(), 150);
  EXPECT_LT(gold["prize"].get<int>(), 300);
  EXPECT_FALSE(m.goldChest->pickable());
  EXPECT_EQ(m.currentOpenedChests, 1);

  // The last two picks end the visit by themselves.
  pick(w, 2);
  // 2.3 s for the last prizes, then 1.8 s for the screen to close.
  w.seconds(2.3f + 1.8f);
  EXPECT_EQ(w.count("chest_opened"), 6);
  EXPECT_FALSE(w.game().chestsActive);
  EXPECT_FALSE(m.object().activeInHierarchy());
  EXPECT_EQ(w.level()->resumes, 1);
  EXPECT_EQ(w.ui().coins() - coinsBefore, paid(w));
}

TEST(ChestsTest, GoldChestWithoutAVideoShowsTheNoticeAndStaysClosed) {
  RewardsWorld w(rewardtest::simulated({{"fillRate", 0.0}}));
  w.launch();
  openChests(w);
  ChestsManager& m = w.chests();
  m.OnChestTouched(*m.goldChest);
  w.seconds(1.0f);
  EXPECT_EQ(w.hud.noAdNotices, 1);
  EXPECT_TRUE(m.goldChest->pickable());
  EXPECT_EQ(w.count("chest_opened"), 0);
}

TEST(ChestsTest, TooFewClosedChestsEndThePassInsteadOfWaiting) {
  // Plain chests on screen, then what the visit ends with.
  struct Case {
    int plainChests;
    int paidChests;
  };
  // With 4 chests, three picks and one after the video make 4, and the second granted pick has
  // nothing left to open. With 3, the video finds no closed chest. With 2, even the first pass
  // ends one pick short, yet the offer must still appear.
  for (const Case& c : std::vector<Case>{{4, 4}, {3, 3}, {2, 2}}) {
    SCOPED_TRACE(c.plainChests);
    RewardsWorld w;
    w.launch();
    openChests(w);
    ChestsManager& m = w.chests();
    // Makes the chests from index plainChests on unpickable, which leaves that many closed at the
    // front.
    for (size_t i = static_cast<size_t>(c.plainChests); i < m.chests.size(); ++i)
      m.chests[i]->setPickable(false);
    pick(w, std::min(3, c.plainChests));
    w.seconds(2.5f);
    ASSERT_TRUE(shown(m.watchVideoButton));
    m.OnWatchVideoButton();
    w.seconds(6.0f);
    if (!closedChests(m).empty()) pick(w, static_cast<int>(closedChests(m).size()));
    w.seconds(2.5f + 1.8f);
    EXPECT_EQ(w.count("chest_opened"), c.paidChests);
    EXPECT_FALSE(w.game().chestsActive);
    EXPECT_FALSE(m.object().activeInHierarchy());
  }
}

TEST(ChestsTest, PicksAndGoldRequestsAreIgnoredWhileClosing) {
  RewardsWorld w;
  w.launch();
  openChests(w);
  ChestsManager& m = w.chests();
  pick(w, 3);
  w.seconds(3.5f);
  m.OnNoThanksButton();
  ASSERT_TRUE(m.closing());
  // Counts rewarded events of any kind, so a gold request that led only to a load would be noticed
  // as well.
  const int shows = static_cast<int>(w.adWhats("rewarded").size());
  pick(w, 1);
  m.OnChestTouched(*m.goldChest);
  m.OnNoThanksButton();
  w.seconds(2.0f);
  EXPECT_EQ(w.count("chest_opened"), 3);
  EXPECT_EQ(static_cast<int>(w.adWhats("rewarded").size()), shows);
  EXPECT_FALSE(w.game().chestsActive);
  EXPECT_EQ(w.level()->resumes, 1);
}

TEST(ChestsTest, KeysVideoClosedWithoutRewardLeavesTheOffer) {
  RewardsWorld w(rewardtest::simulated({{"outcome", "closeEarly"}}));
  w.launch();
  openChests(w);
  ChestsManager& m = w.chests();
  pick(w, 3);
  w.seconds(3.5f);
  m.OnWatchVideoButton();
  w.seconds(3.0f);
  // secondTime follows the earned reward, not the closed video, so the offer is still unused.
  EXPECT_FALSE(m.secondTime);
  EXPECT_TRUE(shown(m.watchVideoButton));
  EXPECT_TRUE(shown(m.NoThanksButton));
  EXPECT_TRUE(w.game().chestsActive);
}

TEST(ChestsTest, NextVisitStartsFresh) {
  RewardsWorld w;
  w.launch();
  openChests(w);
  pick(w, 3);
  w.seconds(3.5f);
  w.chests().OnNoThanksButton();
  w.seconds(2.0f);
  ASSERT_FALSE(w.game().chestsActive);
  // The third key of the first visit set the fake HUD's count back to 0, so three more keys open
  // the screen again.
  openChests(w);
  ChestsManager& m = w.chests();
  EXPECT_EQ(m.currentOpenedChests, 0);
  // Equal only when no entry is empty and none is left opened from the first visit.
  EXPECT_EQ(static_cast<int>(closedChests(m).size()), static_cast<int>(m.chests.size()));
  EXPECT_TRUE(m.goldChest->pickable());
  EXPECT_FALSE(m.secondTime);
  EXPECT_EQ(m.keysText->text(), "Pick 3 Chests");
}
