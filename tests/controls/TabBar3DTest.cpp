// The 3D tap bar: growing in, the pin's swing, hits and misses read from the needle, score texts.
#include <vector>

#include "ControlsFixture.h"
#include "controls/TabBar3D.h"

using namespace platform;
using namespace controls_test;

namespace {

// Tests the 3D tap gauge with a pin whose colour is set by hand: the fixture has no physics
// system, so no contact can overwrite it. makeGauge wires the parts while inactive, and activation
// starts the growing, with the pin's swing following once that is done. A click reads the
// indicator's colour and either freezes the pin or shrinks the gauge and grows it back. The score
// text runs on a clock of its own.
struct TabBar3DTest : ControlsFixture {
  Object* gauge = nullptr;
  Object* pin = nullptr;
  Meter3DIndicator* needle = nullptr;
  TextMesh3D* score = nullptr;

  TabBar3D& makeGauge() {
    gauge = &world.createObject("Gauge");
    gauge->setActive(false);
    gauge->transform().setLocalScale(glm::vec3(3.0f));
    pin = &world.createObject("Pin", gauge);
    needle = &pin->addComponent<Meter3DIndicator>();
    Object& text = world.createObject("Score", gauge);
    score = &text.addComponent<TextMesh3D>();
    // Hidden from the start, so finding it active later proves that the score call switched it on.
    text.setActive(false);
    TabBar3D& tab = gauge->addComponent<TabBar3D>();
    tab.movingPin = pin;
    tab.meter3DIndicator = needle;
    tab.scoreEffect = score;
    gauge->setActive(true);
    return tab;
  }
  float scale() const { return gauge->transform().localScale().x; }
  float pinAngle() const { return zAngle(pin->transform().localRotation()); }
};

TEST_F(TabBar3DTest, GrowsInThenSwingsThePin) {
  TabBar3D& tab = makeGauge();
  EXPECT_EQ(tab.currentScale, glm::vec3(3.0f));
  // One frame gives 3 * 2/32 = 0.1875. Fifteen more bring the clock to 0.5 s and the full size of
  // 3.
  EXPECT_FLOAT_EQ(scale(), 3.0f * 2.0f * kDt);
  frames(15);
  EXPECT_FLOAT_EQ(scale(), 3.0f);
  frames(1);
  EXPECT_EQ(pinAngle(), 0.0f) << "no swing while growing";
  frames(1);  // the swing begins, clock 1/32
  // The swing covers 38 degrees in a second, so its first frame shows about -19 + 38/32 = -17.8.
  // The tolerance leaves room for the exact value.
  EXPECT_NEAR(pinAngle(), -19.0f + 38.0f * kDt, 0.2f);
  frames(31);  // clock 1.0 s: the far end, held one more frame
  EXPECT_NEAR(pinAngle(), 19.0f, 1e-3f);
  frames(1);
  EXPECT_NEAR(pinAngle(), 19.0f, 1e-3f);
  frames(1);  // then back
  EXPECT_NEAR(pinAngle(), 19.0f - 38.0f * kDt, 0.2f);
}

TEST_F(TabBar3DTest, AGreenNeedleHitsAndFreezesThePin) {
  TabBar3D& tab = makeGauge();
  frames(30);
  needle->colorSelect = ColorSelect::green;
  ASSERT_TRUE(tab.OnPointerClicked());
  const float angle = pinAngle();
  frames(20);
  EXPECT_EQ(pinAngle(), angle);
  // A second click on the frozen pin still reads green and hits again, and the scale of 3 below
  // shows that neither click made the gauge shrink.
  EXPECT_TRUE(tab.OnPointerClicked());
  EXPECT_EQ(scale(), 3.0f);
}

TEST_F(TabBar3DTest, AnyOtherColourMissesShrinksAndGrowsBack) {
  // Yellow is tested beside red because only green counts as a hit.
  for (ColorSelect colour : {ColorSelect::red, ColorSelect::yellow}) {
    TabBar3D& tab = makeGauge();
    frames(30);
    needle->colorSelect = colour;
    ASSERT_FALSE(tab.OnPointerClicked());
    const float angle = pinAngle();
    // The first run counts one frame, so 12 more make 13/32 s, just past the 0.4 s of shrinking.
    // The pin must stand still for all of it.
    frames(12);  // clock 0.406 s
    EXPECT_EQ(scale(), 0.0f);
    EXPECT_EQ(pinAngle(), angle);
    frames(13);
    EXPECT_EQ(scale(), 3.0f);
    // The swing starts again only after the growing has ended, so it needs these extra frames to
    // show.
    frames(2);
    EXPECT_NE(pinAngle(), angle) << "swinging again";
    world.destroy(*gauge);
    frames(1);
  }
}

TEST_F(TabBar3DTest, ScoreTextHalvesOnGreenAndHidesAfterASecondAndAHalf) {
  // On green the amount is halved in whole numbers, so 25 gives 12 and 1 gives 0. The returned
  // value tells whether the needle was green.
  const struct {
    int amount;
    ColorSelect colour;
    const char* text;
    bool result;
  } cases[] = {{25, ColorSelect::red, "+25", false},
               {25, ColorSelect::green, "+12", true},
               {10, ColorSelect::yellow, "+10", false},
               {1, ColorSelect::green, "+0", true}};
  TabBar3D& tab = makeGauge();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    needle->colorSelect = c.colour;
    EXPECT_EQ(tab.ActivateTextEffect(c.amount), c.result);
    EXPECT_EQ(score->text(), c.text);
    EXPECT_TRUE(score->object().activeSelf());
    frames(46);  // 1.44 s
    EXPECT_TRUE(score->object().activeSelf());
    // This makes 48 frames, exactly 1.5 s, at which point the text hides. The next case therefore
    // starts from a hidden text again.
    frames(2);
    EXPECT_FALSE(score->object().activeSelf());
  }
}

TEST_F(TabBar3DTest, ANewScoreRestartsTheHideClock) {
  TabBar3D& tab = makeGauge();
  tab.ActivateTextEffect(4);
  frames(32);
  // The first score would have hidden the text at frame 48. At frame 64 it is still up only
  // because this call dropped that earlier countdown.
  tab.ActivateTextEffect(8);
  frames(32);  // 2 s after the first, 1 s after the second
  EXPECT_TRUE(score->object().activeSelf());
  EXPECT_EQ(score->text(), "+8");
}

}  // namespace
