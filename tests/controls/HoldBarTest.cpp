// The flat hold bar: opening, idle swing, held control and the green zone.
#include <vector>

#include "ControlsFixture.h"
#include "controls/HoldBar.h"

using namespace platform;
using namespace controls_test;

namespace {

// Checks the flat hold bar by building it under the fixture's canvas, stepping fixed frames and
// comparing pointer position, opacity, scale and the level's value with hand-worked numbers.
// makeBar stores the newest bar's parts in the fixture, so a test with two bars must save the
// first pointer itself. With automatic start, the opening and the idle swing run side by side from
// activation. Held control needs isStarted, and shows on the pointer only once the swing has been
// stopped.
struct HoldBarTest : ControlsFixture {
  RectTransform* pointer = nullptr;
  OpacityGroup* group = nullptr;
  RectTransform* parent = nullptr;

  // The bar is wired while inactive, then switched on: the way a scene hands it over.
  HoldBar& makeBar(bool startAutomatically, bool activate = true) {
    parent = &makeElement(world, "Bar", canvas->object(), rectAt(0, {700, 80}));
    parent->object().setActive(false);
    group = &parent->object().addComponent<OpacityGroup>();
    RectTransform& green = *makeImage(world, "Green", parent->object(), rectAt(0, {100, 80}))
                                .object()
                                .getComponent<RectTransform>();
    pointer = makeImage(world, "Pointer", parent->object(), rectAt(0, {20, 100}))
                  .object()
                  .getComponent<RectTransform>();
    // A height other than zero lets the swing test prove that only x is written.
    pointer->setLocalY(7.0f);
    HoldBar& hold = parent->object().addComponent<HoldBar>();
    hold.startAutomatically = startAutomatically;
    hold.pointer = pointer;
    hold.greenImage = &green;
    hold.canvasGroup = group;
    hold.parentRect = parent;
    if (activate) parent->object().setActive(true);
    return hold;
  }
  float scale() const { return parent->transform().localScale().x; }
};

TEST_F(HoldBarTest, OpensFromNothingOverHalfASecond) {
  makeBar(true);
  // The opening shows its value before the clock moves: nothing on the first frame.
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(scale(), 0.0f);
  // The opening shows 0/32 on the first frame and 8/32 = 0.25 s now, half of its 0.5 s. Nine more
  // frames reach 17/32, past the end, so the values must be exactly 1.
  frames(8);  // clock 0.25 s
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(scale(), 0.5f);
  frames(9);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(scale(), 1.0f);
}

TEST_F(HoldBarTest, IdleSwingEasesBetweenSixtiesAndRests) {
  makeBar(true);
  std::vector<float> xs{pointer->localX()};  // clock advances before the first value
  for (int i = 0; i < 70; ++i) {
    frames(1);
    xs.push_back(pointer->localX());
    EXPECT_FLOAT_EQ(pointer->localY(), 7.0f);
  }
  // xs[i] shows clock (i + 1) / 32 of the first leg.
  EXPECT_NEAR(xs[0], -60.0f, 1.0f);
  // Index 11 is clock 12/32 = 0.375 s and index 13 is 14/32 = 0.4375 s, on either side of the
  // middle at 0.4 s.
  EXPECT_LT(xs[11], 0.0f);  // crosses the middle at 0.4 s
  EXPECT_GT(xs[13], 0.0f);
  for (int i = 25; i <= 32; ++i) EXPECT_EQ(xs[static_cast<size_t>(i)], 60.0f) << i;  // 0.8 .. 1.0 s rests
  EXPECT_LT(xs[33], 60.0f);                                                          // the way back
  // The second leg begins at index 33, so 25 frames later its clock is 26/32 = 0.8125 s and the
  // pointer has reached the left end.
  EXPECT_EQ(xs[33 + 25], -60.0f);
}

TEST_F(HoldBarTest, WithoutAutomaticStartNothingMovesUntilStarted) {
  HoldBar& hold = makeBar(false);
  frames(20);
  EXPECT_EQ(pointer->localX(), 0.0f);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_FALSE(hold.movingPointer);
  // The opacity drops to 0 within the call itself, before a frame is stepped. Until then the bar
  // sits fully visible, since no opening has run.
  hold.StartHoldBar();
  EXPECT_EQ(group->alpha(), 0.0f);
  frames(5);
  EXPECT_LT(pointer->localX(), 0.0f);
}

TEST_F(HoldBarTest, HeldControlMovesThePointerAndScoresTheGreenZone) {
  struct Case {
    const char* what;
    bool isStarted, pressed;
    float startX, wantX;
    float startLevel, wantLevel;
  };
  // The level's value moves by 0.5 a second, so one frame is worth 1/64 = 0.015625.
  const float step = 0.5f * kDt;
  // The green zone is 100 wide around 0, and its edges at -50 and 50 count as outside. The pointer
  // moves before it is scored: 49 goes to 50 and loses, while 10 goes to 11 and gains. At 299.5 a
  // full step would give 300.5, so it is held at 300.
  const Case cases[] = {
      {"not started: nothing", false, true, 10, 10, 0.5f, 0.5f},
      {"held: right, in green", true, true, 10, 11, 0.5f, 0.5f + step},
      {"released: left, in green", true, false, 10, 9, 0.5f, 0.5f + step},
      {"lands on the right edge: outside", true, true, 49, 50, 0.5f, 0.5f - step},
      {"lands on the left edge: outside", true, false, -49, -50, 0.5f, 0.5f - step},
      {"clamped at the right end", true, true, 299.5f, 300, 0.5f, 0.5f - step},
      {"clamped at the left end", true, false, -300, -300, 0.5f, 0.5f - step},
      {"level value stays at most 1", true, true, 0, 1, 1.0f, 1.0f},
      {"level value stays at least 0", true, true, 200, 201, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HoldBar& hold = makeBar(false);
    hold.speed = 32.0f;  // one unit a frame
    frames(1);           // first-active takes the level
    hold.isStarted = c.isStarted;
    hold.pressed = c.pressed;
    pointer->setLocalX(c.startX);
    level->levelDifficultySpeed = c.startLevel;
    frames(1);
    EXPECT_FLOAT_EQ(pointer->localX(), c.wantX);
    EXPECT_FLOAT_EQ(level->levelDifficultySpeed, c.wantLevel);
    EXPECT_EQ(pointer->transform().localPosition().z, 0.0f);
    // The old bar is still started and shares the level with the next one, so leaving it alive
    // would shift the next case's level value too.
    world.destroy(parent->object());
    frames(1);
  }
}

TEST_F(HoldBarTest, SwingPositionShowsWhileHeldControlRuns) {
  HoldBar& held = makeBar(true);
  // The second makeBar call overwrites the fixture's pointer, so the first one is kept here.
  RectTransform* heldPointer = pointer;
  makeBar(true);  // the same swing, never held
  held.isStarted = true;
  held.pressed = true;
  // This is 31.25 units a frame, against under 5 on average for the swing. If held movement showed
  // at all the two pointers would part at once, and after StopMovingBar one frame is enough to put
  // this one ahead.
  held.speed = 1000.0f;
  for (int i = 0; i < 10; ++i) {
    frames(1);
    EXPECT_EQ(heldPointer->localX(), pointer->localX());
  }
  held.StopMovingBar();
  frames(1);
  EXPECT_GT(heldPointer->localX(), pointer->localX());
}

TEST_F(HoldBarTest, DisablingStopsTheSwing) {
  HoldBar& hold = makeBar(true);
  frames(5);
  hold.setEnabled(false);
  // Taken after the disable, so a later change can only come from a routine that is still running.
  const float x = pointer->localX();
  frames(10);
  EXPECT_EQ(pointer->localX(), x);
}

}  // namespace
