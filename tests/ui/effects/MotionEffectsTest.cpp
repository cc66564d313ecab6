// Effects that move, turn or scale their element: frame-stepped timings, pausing and restarts.
#include <gtest/gtest.h>

#include <vector>

#include "../EffectFixture.h"
#include "ui/effects/UIExpand.h"
#include "ui/effects/UIMoveHorizontal.h"
#include "ui/effects/UIPulsingEffect.h"
#include "ui/effects/UIRotateConstant.h"
#include "ui/effects/UIRotateScale.h"
#include "ui/effects/UIShaker.h"

using uitest::EffectFixture;

namespace {

struct Sample {
  int frame;  // frames stepped since the effect began (which applied its first value with no time)
  float value;
};

UIShaker& makeShaker(platform::Object& o) {
  UIShaker& s = o.addComponent<UIShaker>();
  s.duration = 1.0f;
  s.fromAngle = 10.0f;
  s.toAngle = -10.0f;
  s.delay = 2.0f;
  s.startAutomatically = true;
  o.setActive(true);
  return s;
}

TEST(UIShaker, SwingsOutAcrossAndBackThenRests) {
  EffectFixture f;
  platform::Object& o = f.element("Shaker", false);
  makeShaker(o);
  // 10° at 0.25 s, −10° at 0.75 s, upright at 1 s, at rest for 2 s (the wait begins on the frame that
  // finds the swing over), then the next cycle.
  const std::vector<Sample> table = {{2, 5.0f},    {4, 10.0f},  {5, 7.5f},   {8, 0.0f},
                                     {12, -10.0f}, {14, -5.0f}, {16, 0.0f},  {30, 0.0f},
                                     {48, 0.0f},   {49, 2.5f},  {52, 10.0f}, {60, -10.0f}};
  int at = 0;
  for (const Sample& s : table) {
    f.frames(s.frame - at);
    at = s.frame;
    EXPECT_NEAR(f.angle(o), s.value, 1e-3f) << "frame " << s.frame;
  }
}

TEST(UIShaker, PauseStopsTheSwingEvenAfterRepeatedStarts) {
  EffectFixture f;
  platform::Object& o = f.element("Shaker", false);
  UIShaker& s = makeShaker(o);
  f.frames(1);
  s.StartEffect();  // the danger state may ask again while the swing runs
  s.StartEffect();
  f.frames(2);
  EXPECT_NEAR(f.angle(o), 7.5f, 1e-3f);  // one swing, not two adding their steps
  s.PauseEffect();
  EXPECT_FALSE(s.swinging());
  EXPECT_NEAR(f.angle(o), 0.0f, 1e-4f);
  f.frames(20);
  EXPECT_NEAR(f.angle(o), 0.0f, 1e-4f);
  s.StartEffect();  // starts afresh after a pause, its first step at once with this frame's time
  f.frames(2);
  EXPECT_NEAR(f.angle(o), 7.5f, 1e-3f);
}

TEST(UIShaker, DisablingPutsItUprightAndEnablingOnlySwingsWhenAutomatic) {
  EffectFixture f;
  platform::Object& o = f.element("Shaker", false);
  UIShaker& s = makeShaker(o);
  f.frames(3);
  ASSERT_GT(f.angle(o), 1.0f);
  o.setActive(false);
  EXPECT_NEAR(f.angle(o), 0.0f, 1e-4f);
  {
    platform::LogCapture log;
    s.StartEffect();  // nothing runs on a hidden element: a log line instead
    EXPECT_FALSE(s.swinging());
    EXPECT_EQ(log.lines().size(), 1u);
  }
  s.startAutomatically = false;
  o.setActive(true);
  f.frames(5);
  EXPECT_FALSE(s.swinging());
  EXPECT_NEAR(f.angle(o), 0.0f, 1e-4f);
}

TEST(UIShaker, ACopySwingsOnItsOwnAndPausingItLeavesTheOriginal) {
  EffectFixture f;
  platform::Object& o = f.element("Shaker", false);
  UIShaker& s = makeShaker(o);
  f.frames(2);
  platform::Object& copy = f.world.instantiate(o, &f.canvas.object());
  UIShaker& c = *copy.getComponent<UIShaker>();
  f.frames(1);
  EXPECT_TRUE(c.swinging());
  c.PauseEffect();
  EXPECT_TRUE(s.swinging());
  EXPECT_FALSE(c.swinging());
  c.StartEffect();  // not blocked by the original's swing
  EXPECT_TRUE(c.swinging());
}

TEST(UIPulsingEffect, PulsesThenRestsAndPauseKeepsTheScale) {
  EffectFixture f;
  platform::Object& o = f.element("Pulse", false);
  UIPulsingEffect& p = o.addComponent<UIPulsingEffect>();
  p.duration = 1.0f;
  p.delay = 0.5f;
  p.startAutomatically = true;
  o.setActive(true);
  const std::vector<Sample> table = {{4, 1.075f}, {8, 1.15f}, {12, 1.075f},
                                     {16, 1.0f},  {24, 1.0f}, {26, 1.0375f}};
  int at = 0;
  for (const Sample& s : table) {
    f.frames(s.frame - at);
    at = s.frame;
    EXPECT_NEAR(o.transform().localScale().x, s.value, 1e-4f) << "frame " << s.frame;
  }
  o.transform().setLocalEulerAngles({0, 0, 30});
  p.StartEffect();  // already pulsing: kept
  f.frames(1);
  EXPECT_NEAR(o.transform().localScale().x, 1.05625f, 1e-4f);
  p.PauseEffect();
  f.frames(8);
  EXPECT_NEAR(o.transform().localScale().x, 1.05625f, 1e-4f);
  EXPECT_NEAR(f.angle(o), 0.0f, 1e-4f);
}

TEST(UIPulsingEffect, ChangeDurationTakesTheNewRestOnlyAtTheNextEnabling) {
  EffectFixture f;
  platform::Object& o = f.element("Pulse", false);
  UIPulsingEffect& p = o.addComponent<UIPulsingEffect>();
  p.duration = 0.5f;
  p.delay = 1.0f;
  p.startAutomatically = true;
  o.setActive(true);
  p.ChangeDuration(0.5f, 0.0f);
  // Pulse ends at frame 8; the old 1 s rest begins on frame 9 and ends on frame 25.
  f.frames(24);
  EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-4f);
  f.frames(1);
  EXPECT_GT(o.transform().localScale().x, 1.01f);
  o.setActive(false);
  o.transform().setLocalScale(glm::vec3(1.0f));
  o.setActive(true);  // now the rest is 0: the wait takes its one frame
  f.frames(8);
  EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-4f);
  f.frames(1);
  EXPECT_GT(o.transform().localScale().x, 1.01f);
}

TEST(UIRotateScale, SpinsInSlowingWhileGrowingThenStops) {
  EffectFixture f;
  platform::Object& o = f.element("Badge", false);
  UIRotateScale& r = o.addComponent<UIRotateScale>();
  o.setActive(true);
  EXPECT_NEAR(o.transform().localScale().x, 0.0f, 1e-6f);
  std::vector<float> turns;
  float last = 0.0f;
  for (int i = 1; i <= 24; ++i) {  // 1.5 s
    f.frames(1);
    const glm::quat step =
        glm::inverse(glm::angleAxis(glm::radians(last), glm::vec3(0, 0, 1))) * o.transform().localRotation();
    turns.push_back(glm::degrees(glm::angle(step)));
    last += turns.back();
    if (i == 12) {
      EXPECT_NEAR(o.transform().localScale().x, 0.5f, 1e-5f);
    }
  }
  EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-6f);
  // Frame time × (time still to go) × 500: about 45° on the first frame, nothing on the last.
  EXPECT_NEAR(turns.front(), 500.0f / 16.0f * (1.5f - 1.0f / 16.0f), 1e-2f);
  EXPECT_NEAR(turns.back(), 0.0f, 1e-2f);
  for (size_t i = 1; i < turns.size(); ++i) EXPECT_LT(turns[i], turns[i - 1]);
  const glm::quat done = o.transform().localRotation();
  f.frames(5);
  EXPECT_EQ(o.transform().localRotation(), done);
  r.StartEffect();  // plays again from the start, its first step at once
  EXPECT_NEAR(o.transform().localScale().x, 1.0f / 24.0f, 1e-5f);
  r.PauseEffect();
  f.frames(3);
  EXPECT_NEAR(o.transform().localScale().x, 1.0f / 24.0f, 1e-5f);
}

TEST(UIExpand, BreathesFromItsStartScaleToTheTargetAndBack) {
  EffectFixture f;
  platform::Object& o = f.element("Glow", false);
  o.transform().setLocalScale(glm::vec3(0.5f));
  UIExpand& e = o.addComponent<UIExpand>();
  e.duration = 0.5f;
  e.delay = 0.25f;
  e.toSize = glm::vec3(1.5f, 2.5f, 1.0f);
  o.setActive(true);
  f.frames(8);
  EXPECT_EQ(o.transform().localScale(), e.toSize);
  f.frames(4);
  EXPECT_NEAR(o.transform().localScale().y, 1.5f, 1e-5f);
  f.frames(4);
  EXPECT_EQ(o.transform().localScale(), glm::vec3(0.5f));
  f.frames(4);  // resting: the wait began on frame 17 and ends on frame 21
  EXPECT_EQ(o.transform().localScale(), glm::vec3(0.5f));
  f.frames(1);
  EXPECT_NEAR(o.transform().localScale().x, 0.625f, 1e-5f);
}

TEST(UIMoveHorizontal, SlidesBetweenTheTurningPointsUntilDisabled) {
  EffectFixture f;
  platform::Object& o = f.element("Cloud", false);
  UIMoveHorizontal& m = o.addComponent<UIMoveHorizontal>();
  m.speed = 650.0f;  // 40.625 units a frame
  o.setActive(true);
  auto* rect = o.getComponent<platform::RectTransform>();
  f.frames(8);
  EXPECT_NEAR(rect->localX(), 325.0f, 1e-3f);
  f.frames(1);
  EXPECT_NEAR(rect->localX(), 284.375f, 1e-3f);  // turned without an idle frame
  f.frames(15);
  EXPECT_NEAR(rect->localX(), -325.0f, 1e-3f);
  f.frames(1);
  EXPECT_NEAR(rect->localX(), -284.375f, 1e-3f);
  m.setEnabled(false);
  f.frames(3);
  EXPECT_NEAR(rect->localX(), -284.375f, 1e-3f);
}

TEST(UIRotateConstant, TurnsBySpeedTimesFrameTime) {
  EffectFixture f;
  platform::Object& o = f.element("Sun");
  UIRotateConstant& r = o.addComponent<UIRotateConstant>();
  f.frames(16);
  EXPECT_NEAR(f.angle(o), 10.0f, 1e-3f);
  r.speed = -90.0f;
  f.frames(8);
  EXPECT_NEAR(f.angle(o), -35.0f, 1e-3f);
  f.world.time().timeScale = 0.0f;
  f.frames(8);
  EXPECT_NEAR(f.angle(o), -35.0f, 1e-3f);
}

}  // namespace
