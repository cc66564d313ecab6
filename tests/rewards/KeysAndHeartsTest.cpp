/*
 * Checks the flying key and heart as they wander over a level: what a tap gives, when they hide
 * and how far they roam. The tests show them with setActive(true) after launch(), and movement
 * happens only in stepped frames. Effects are read from the fake HUD's counters and the level's
 * losses.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "RewardsWorld.h"

using rewardtest::RewardsWorld;

TEST(KeysAndHeartsTest, KeyTappedTwiceCountsOnceAndFliesToItsSlot) {
  RewardsWorld w;
  w.launch();
  FlyingKey& key = w.key();
  key.object().setActive(true);
  w.seconds(0.3f);
  key.OnClick();
  key.OnClick();
  // keyCount rises in the hook that hands out the slot, so a second tap that got through would
  // give 2.
  EXPECT_EQ(w.hud.keyCount, 1);
  EXPECT_TRUE(key.isCollected);
  // The picture is off before a frame has run, while the panel gets its key only at the end of the
  // flight.
  EXPECT_FALSE(key.image->enabled());
  w.seconds(1.0f);
  EXPECT_EQ(w.hud.keysAdded, 1);
  EXPECT_FALSE(key.object().activeSelf());
}

TEST(KeysAndHeartsTest, UntouchedKeyHidesAfterFiveSecondsOfMovement) {
  RewardsWorld w;
  w.launch();
  FlyingKey& key = w.key();
  key.object().setActive(true);
  w.seconds(4.5f);
  EXPECT_TRUE(key.object().activeSelf());
  // The 1 s pauses at each target do not count, so the wall time is longer than 5 s.
  w.seconds(12.0f);
  EXPECT_FALSE(key.object().activeSelf());
  EXPECT_GT(key.currentDisappearTime, key.timeToDisappear);
  EXPECT_EQ(w.hud.keyCount, 0);
}

TEST(KeysAndHeartsTest, KeyAndHeartRefuseToShowOverTheChests) {
  RewardsWorld w;
  w.launch();
  // Set by hand without opening the screen, so the flag alone has to make them hide.
  w.game().chestsActive = true;
  w.key().object().setActive(true);
  w.heart().object().setActive(true);
  w.step();
  EXPECT_FALSE(w.key().object().activeSelf());
  EXPECT_FALSE(w.heart().object().activeSelf());
}

TEST(KeysAndHeartsTest, WanderStaysInItsRangeAndMoves) {
  RewardsWorld w;
  w.launch();
  FlyingHeart& heart = w.heart();
  heart.object().setActive(true);
  const glm::vec2 start = heart.rectTransform->anchoredPosition();
  float travelled = 0.0f;
  glm::vec2 last = start;
  for (int i = 0; i < 600; ++i) {
    w.step();
    const glm::vec2 p = heart.rectTransform->anchoredPosition();
    EXPECT_LE(std::abs(p.x), 500.0f);
    EXPECT_LE(std::abs(p.y), 850.0f);
    // The way is summed frame by frame over 10 s, since a heart that came back near its start
    // would show little distance between the two ends.
    travelled += glm::distance(p, last);
    last = p;
  }
  EXPECT_GT(travelled, 300.0f);
}

TEST(KeysAndHeartsTest, HeartTapOffersALifeForAVideo) {
  struct Case {
    const char* name;
    double fillRate;
    bool keepsWandering;
    int notices;
    int livesGained;
  };
  for (const Case& c : std::vector<Case>{{"no video", 0.0, true, 1, 0}, {"video", 1.0, false, 0, 1}}) {
    SCOPED_TRACE(c.name);
    RewardsWorld w(rewardtest::simulated({{"fillRate", c.fillRate}}));
    w.launch();
    w.heart().object().setActive(true);
    w.step();
    w.heart().OnClick();
    EXPECT_EQ(w.heart().object().activeSelf(), c.keepsWandering);
    w.seconds(6.0f);
    EXPECT_EQ(w.hud.noAdNotices, c.notices);
    // A life lowers currentLosses by one, below zero on a fresh level, so -1 reads here as 1 life
    // gained.
    EXPECT_EQ(-w.level()->currentLosses, c.livesGained);
  }
}
