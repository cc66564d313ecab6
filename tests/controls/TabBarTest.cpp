// The flat tap bar: opening, sweep, hits, misses and the pad shuffle.
#include <algorithm>
#include <vector>

#include "ControlsFixture.h"
#include "controls/TabBar.h"

using namespace platform;
using namespace controls_test;

namespace {

// Follows the flat tap bar through opening, sweep, hit and miss, using five pads placed by hand so
// that the green zone's edges are known. makeBar replaces the fixture's pointers, so tests that
// build several bars destroy the old one first. The sweep starts only once the opening is over. A
// miss closes the bar, shuffles the pads, reopens it and starts a new sweep, while a hit just
// freezes the pointer. Positions set by hand are tapped before the next frame, since a running
// sweep would overwrite them.
struct TabBarTest : ControlsFixture {
  RectTransform* pointer = nullptr;
  RectTransform* green = nullptr;
  OpacityGroup* group = nullptr;
  RectTransform* parent = nullptr;
  std::vector<RectTransform*> pads;

  // Five pads of 120 across the bar, the green one in the middle at x = 100.
  TabBar& makeBar(bool randomPads = false, float greenWidth = 100.0f) {
    parent = &makeElement(world, "Bar", canvas->object(), rectAt(0, {700, 80}));
    parent->object().setActive(false);
    group = &parent->object().addComponent<OpacityGroup>();
    TabBar& tab = parent->object().addComponent<TabBar>();
    // makeBar can run several times in one test, and the old entries point to pads that have been
    // destroyed by then.
    pads.clear();
    for (int i = 0; i < 5; ++i) {
      // The pads land at -140, -20, 100, 220 and 340, so the third is the green one.
      const float x = -140.0f + 120.0f * static_cast<float>(i);
      const float w = i == 2 ? greenWidth : 120.0f;
      RectTransform& pad = *makeImage(world, "Pad", parent->object(), rectAt(x, {w, 80}))
                                .object()
                                .getComponent<RectTransform>();
      pads.push_back(&pad);
      tab.pads.emplace_back(&pad);
    }
    green = pads[2];
    pointer = makeImage(world, "Pointer", parent->object(), rectAt(0, {20, 100}))
                  .object()
                  .getComponent<RectTransform>();
    tab.pointer = pointer;
    tab.greenImage = green;
    tab.canvasGroup = group;
    tab.parentRect = parent;
    tab.randomPads = randomPads;
    // Switched on last, because a bar with randomPads shuffles as it is enabled and needs its pads
    // listed by then.
    parent->object().setActive(true);
    return tab;
  }
  std::vector<glm::vec2> padPositions() const {
    std::vector<glm::vec2> out;
    for (RectTransform* p : pads) out.push_back(p->localPosition());
    // Sorting by x drops which pad holds which place, so two results are equal as long as the set
    // of places is the same.
    std::sort(out.begin(), out.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    return out;
  }
};

TEST_F(TabBarTest, OpensThenSweepsWithRestsAtTheEnds) {
  makeBar();
  EXPECT_EQ(group->alpha(), 0.0f);  // the value shows before the clock moves
  frames(8);
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_EQ(pointer->localX(), 0.0f) << "no sweep while opening";
  frames(9);  // opening done, sweep started at clock 1/32
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(parent->transform().localScale().x, 1.0f);
  EXPECT_NEAR(pointer->localX(), -300.0f, 8.0f);
  std::vector<float> xs{pointer->localX()};
  for (int i = 0; i < 45; ++i) {
    frames(1);
    xs.push_back(pointer->localX());
  }
  // xs[i] is clock (i + 1) / 32: at the far end from 0.5 s until the wait of 0.65 s is over.
  EXPECT_LT(xs[6], 0.0f);
  EXPECT_GT(xs[8], 0.0f);
  for (int i = 15; i <= 20; ++i) EXPECT_EQ(xs[static_cast<size_t>(i)], 300.0f) << i;
  // Index 20 is 21/32 = 0.656 s, the first frame past the wait, and still shows the end. The way
  // back starts here and needs 15 more frames to reach 16/32 = 0.5 s.
  EXPECT_LT(xs[21], 300.0f);
  EXPECT_EQ(xs[21 + 15], -300.0f);
}

TEST_F(TabBarTest, HitsOnlyStrictlyInsideTheGreenZone) {
  const struct {
    float x;
    // The zone is 100 wide around 100, so it runs from 50 to 150. A hundredth inside either edge
    // hits, while the edges themselves miss.
    bool hit;
  } cases[] = {{100, true}, {50.01f, true}, {149.99f, true}, {50, false}, {150, false}, {-100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    TabBar& tab = makeBar();
    frames(30);
    pointer->setLocalX(c.x);
    EXPECT_EQ(tab.OnPointerClicked(), c.hit);
    world.destroy(parent->object());
    frames(1);
  }
}

TEST_F(TabBarTest, AHitFreezesThePointerAndHitsAgain) {
  TabBar& tab = makeBar(false, 700.0f);  // green everywhere
  // The zone now runs from -250 to 450. After 30 frames the sweep's clock is 14/32 = 0.44 s, so
  // the pointer is near the right end and well inside.
  frames(30);
  ASSERT_TRUE(tab.OnPointerClicked());
  const float x = pointer->localX();
  frames(40);
  EXPECT_EQ(pointer->localX(), x);
  EXPECT_TRUE(tab.OnPointerClicked());
  EXPECT_EQ(group->alpha(), 1.0f);
}

TEST_F(TabBarTest, AMissClosesShufflesAndReopens) {
  TabBar& tab = makeBar();
  frames(20);
  const std::vector<glm::vec2> before = padPositions();
  pointer->setLocalX(-250.0f);
  ASSERT_FALSE(tab.OnPointerClicked());
  const float x = pointer->localX();
  frames(5);  // clock 0.1875 s
  // Six frames of the 0.4 s closing have passed, counting the first run, which leaves 1 - 0.46875
  // = 0.53125.
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f - 0.1875f / 0.4f);
  EXPECT_EQ(pointer->localX(), x) << "the sweep stops while closed";
  frames(7);  // clock 0.406 s: closed
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(parent->transform().localScale().x, 0.0f);
  // The shuffle waits until the bar is fully closed, so the pads change places unseen. The
  // reopening has run one frame here and shows 0.03125 / 0.4 = 0.078.
  frames(1);  // shuffled, reopening
  EXPECT_EQ(padPositions(), before) << "pads swap places, none is lost";
  EXPECT_FLOAT_EQ(group->alpha(), kDt / 0.4f);
  frames(13);
  EXPECT_EQ(group->alpha(), 1.0f);
  frames(3);
  EXPECT_NE(pointer->localX(), x) << "sweeping again";
}

TEST_F(TabBarTest, TwoMissesOverlapButLeaveOneSweep) {
  TabBar& tab = makeBar(false, 10.0f);
  frames(20);
  pointer->setLocalX(-250.0f);
  ASSERT_FALSE(tab.OnPointerClicked());
  frames(6);
  // This second miss comes about 0.2 s into the first one's 0.4 s closing, so two animations run
  // at once and each later starts a sweep.
  ASSERT_FALSE(tab.OnPointerClicked());
  frames(40);  // both animations are over and both began a sweep
  EXPECT_EQ(group->alpha(), 1.0f);
  // The shuffles may have moved the green pad, so it is widened and centred to cover -350 to 350,
  // more than the whole sweep. The tap then hits wherever the pointer is.
  green->setSizeDelta({700.0f, 80.0f});
  green->setLocalX(0.0f);
  ASSERT_TRUE(tab.OnPointerClicked());
  const float x = pointer->localX();
  // Ten frames outlast the short rest at an end, so a leftover sweep cannot pass for a stopped one
  // just by waiting there.
  frames(10);
  EXPECT_EQ(pointer->localX(), x) << "a hit stops every sweep";
}

TEST_F(TabBarTest, RandomPadsShuffleOnEnable) {
  // Taken from a bar that does not shuffle, to learn the places before chance is involved.
  const std::vector<glm::vec2> original = [&] {
    makeBar(false);
    std::vector<glm::vec2> p = padPositions();
    world.destroy(parent->object());
    frames(1);
    return p;
  }();
  bool moved = false;
  // A shuffle may leave the green pad where it was, so one attempt proves nothing. Were the five
  // places equally likely, it would stay put five times running only once in 3125.
  for (int attempt = 0; attempt < 5 && !moved; ++attempt) {
    makeBar(true);
    EXPECT_EQ(padPositions(), original);
    moved = green->localX() != 100.0f;
    world.destroy(parent->object());
    frames(1);
  }
  EXPECT_TRUE(moved) << "the green pad never moved in five shuffles";
}

TEST_F(TabBarTest, HideAndShowSetTheOpacity) {
  TabBar& tab = makeBar();
  // The opening must be over first, or it would go on writing the opacity. The two calls below act
  // at once, with no frame in between.
  frames(20);
  tab.HideBar();
  EXPECT_EQ(group->alpha(), 0.0f);
  tab.ShowBar();
  EXPECT_EQ(group->alpha(), 1.0f);
}

}  // namespace
