// Effects that tint or fade: frame-stepped values, self-hiding at the end, real-time ones at time scale 0.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../EffectFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "ui/effects/AnimateImageAlpha.h"
#include "ui/effects/CanvasGroupAlphaAnim.h"
#include "ui/effects/SpriteFlashDisappear.h"
#include "ui/effects/UIAnimateAlpha.h"
#include "ui/effects/UITextureAnimate.h"
#include "ui/effects/UI_FlashEffect.h"

using uitest::EffectFixture;

namespace {

// One row of an expected timeline. Rows are relative: {2, 0.5f, true} after {1, ...} is checked at
// frame 3, and a row of 0 frames checks the state as activation left it.
struct Step {
  int frames;  // stepped since the previous row
  float alpha;
  bool active;
};

// Steps the table, checking the alpha read and the object's activity after each row.
template <class Read>
void checkTable(EffectFixture& f, platform::Object& o, const std::vector<Step>& table, Read read,
                float dt = EffectFixture::kDt) {
  // Running total of the frames, so a failure names the frame since the table began and not just
  // the row.
  int at = 0;
  for (const Step& s : table) {
    f.frames(s.frames, dt);
    at += s.frames;
    EXPECT_NEAR(read(), s.alpha, 1e-4f) << "frame " << at;
    EXPECT_EQ(o.activeSelf(), s.active) << "frame " << at;
  }
}

// The second round runs one frame ahead of the first. On the first activation no time has passed,
// so alpha starts at 0; on the second the effect takes its first step at once with the last
// frame's time, 1/16 of 0.125 s, and starts at 0.5.
TEST(UI_FlashEffect, FlashesInAndOutThenHidesSoItCanFlashAgain) {
  EffectFixture f;
  platform::Object& o = f.element("Flash", false);
  auto& group = o.addComponent<platform::OpacityGroup>();
  o.addComponent<UI_FlashEffect>().flashDuration = 0.125f;  // two frames each way
  for (int round = 0; round < 2; ++round) {
    o.setActive(true);
    checkTable(f, o,
               {{0, round == 0 ? 0.0f : 0.5f, true},
                {1, round == 0 ? 0.5f : 1.0f, true},
                {1, round == 0 ? 1.0f : 0.5f, true},
                {1, round == 0 ? 0.5f : 0.0f, true}},
               [&] { return group.alpha(); });
    // Round 0 leaves the table at 0.5 and needs one frame to reach 0 and another to hide. Round 1
    // has already reached 0, so only the hiding frame is left.
    f.frames(round == 0 ? 2 : 1);
    EXPECT_FALSE(o.activeSelf()) << "round " << round;
  }
}

TEST(AnimateImageAlpha, BlinksOnRealTimeWhileTheGameIsStopped) {
  EffectFixture f;
  // With the time scale at 0 scaled time stands still, so any change in alpha must come from real
  // time.
  f.world.time().timeScale = 0.0f;
  platform::Object& o = f.element("Blink", false);
  auto& img = o.addComponent<platform::Image>();
  // 0.25 s is four frames of 1/16 s each way, so every two frames move alpha by 0.5. The object
  // hides one frame after alpha is back at 0.
  o.addComponent<AnimateImageAlpha>().timeTo = 0.25f;
  o.setActive(true);
  checkTable(
      f, o,
      {{0, 0.0f, true}, {2, 0.5f, true}, {2, 1.0f, true}, {2, 0.5f, true}, {2, 0.0f, true}, {1, 0.0f, false}},
      [&] { return img.colour().a; });
  // The table reads alpha alone; this compares the whole colour.
  EXPECT_EQ(img.colour(), uifx::kClear);
}

TEST(CanvasGroupAlphaAnim, FadesOnRealTimeWithOneStepPastTheEndThenExact) {
  EffectFixture f;
  f.world.time().timeScale = 0.0f;
  platform::Object& o = f.element("Panel", false);
  auto& group = o.addComponent<platform::OpacityGroup>();
  auto& fade = o.addComponent<CanvasGroupAlphaAnim>();
  // Four frames for the whole fade, 0.25 of alpha a frame.
  fade.timeAll = 0.25f;
  o.setActive(true);  // enabling fades in
  checkTable(f, o, {{0, 0.0f, true}, {1, 0.25f, true}, {3, 1.0f, true}}, [&] { return group.alpha(); });
  f.frames(1);  // t = timeAll still passes the test: one more step
  EXPECT_TRUE(fade.fading());
  f.frames(1);
  EXPECT_FALSE(fade.fading());
  // Compared exactly: the extra step past the end must not leave alpha above 1.
  EXPECT_EQ(group.alpha(), 1.0f);

  fade.FadeOut();
  // Three steps of 0.25 in two frames, the immediate one included: 1 to 0.75, then 0.5, then 0.25.
  f.frames(2);
  EXPECT_NEAR(group.alpha(), 0.25f, 1e-5f);  // its first step ran at once with the last frame's time
  fade.FadeIn();                             // replaces the fade-out: no second fade pulling the other way
  f.frames(1);
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-5f);
  f.frames(4);
  EXPECT_EQ(group.alpha(), 1.0f);
}

TEST(UITextureAnimate, FlipsAPictureAFrameWhileFadingThenHides) {
  EffectFixture f;
  platform::Object& o = f.element("Sparkle", false);
  auto& img = o.addComponent<platform::Image>();
  auto& anim = o.addComponent<UITextureAnimate>();
  anim.sprites = {{"a"}, {"b"}, {"c"}};
  // Four frames of fading against three pictures, so the sequence has to wrap around to "a" before
  // the effect ends.
  anim.duration = 0.25f;
  std::vector<std::string> shown;
  o.setActive(true);
  // The first picture is already up on activation, before any frame is stepped, so it is recorded
  // ahead of the loop.
  shown.push_back(img.sprite().name);
  for (int i = 0; i < 4; ++i) {
    f.frames(1);
    shown.push_back(img.sprite().name);
    // i == 1 is the second of four frames, half way through the fade.
    if (i == 1) {
      EXPECT_NEAR(img.colour().a, 0.5f, 1e-5f);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a", "b"}));
  EXPECT_EQ(img.colour(), uifx::kWhiteClear);
  // The last picture shown is "b", index 1, so the counter already points at the one that would
  // follow.
  EXPECT_EQ(anim.currentNumber, 2);
  f.frames(1);
  EXPECT_FALSE(o.activeSelf());
  anim.PauseEffect();  // does nothing, and on an idle effect is harmless
}

TEST(UIAnimateAlpha, TwinklesAtAWholeAngleAndStopsWhenDisabled) {
  EffectFixture f;
  platform::Object& o = f.element("Star", false);
  auto& img = o.addComponent<platform::Image>();
  auto& tw = o.addComponent<UIAnimateAlpha>();
  o.setActive(true);
  EXPECT_EQ(img.colour(), tw.clearColor);
  float peak = 0.0f;
  int cycles = 0;
  bool wasClear = true;
  // 16 * 13 frames make 13 s, a second more than two of the longest cycles, so at least two starts
  // are seen whatever the random lengths.
  for (int i = 0; i < 16 * 13; ++i) {  // two cycles last at most 12 s
    f.frames(1);
    const float a = img.colour().a;
    peak = std::max(peak, a);
    // Going from clear to visible marks the start of a twinkle, so each one is counted once and
    // its angle is read on its first visible frame.
    if (wasClear && a > 0.0f) {
      ++cycles;
      const float angle = o.transform().localEulerAngles().z;
      EXPECT_NEAR(angle, std::round(angle), 1e-2f);
    }
    wasClear = a == 0.0f;
  }
  // Exact, so some frame must land on full alpha and not merely come near it.
  EXPECT_EQ(peak, 1.0f);
  EXPECT_GE(cycles, 2);
  f.frames(5);
  tw.setEnabled(false);
  // Disabling must leave the colour as it is at that moment, whatever the phase, so it is compared
  // with itself 20 frames later.
  const glm::vec4 frozen = img.colour();
  f.frames(20);
  EXPECT_EQ(img.colour(), frozen);
}

TEST(SpriteFlashDisappear, BlinksThenFadesAndStaysActiveInvisible) {
  EffectFixture f;
  platform::Object& o = f.world.createObject("Ghost");
  // Inactive until flashesCount is set, so the effect starts with 2 flashes when it is enabled.
  o.setActive(false);
  auto& sprite = o.addComponent<platform::SpriteRenderer>();
  o.addComponent<SpriteFlashDisappear>().flashesCount = 2;
  o.setActive(true);
  // 0.4 s is 6.4 frames of 1/16 s: each half ends on its 7th frame.
  checkTable(f, o,
             {{4, 1.0f - 0.5f * 4.0f / 16.0f / 0.4f, true},
              {3, 0.5f, true},
              {7, 1.0f, true},
              {7, 0.5f, true},
              {7, 1.0f, true},
              {4, 0.5f, true},
              {4, 0.0f, true},
              {10, 0.0f, true}},
             [&] { return sprite.color().a; });
  EXPECT_EQ(sprite.color(), uifx::kClear);
}

}  // namespace
