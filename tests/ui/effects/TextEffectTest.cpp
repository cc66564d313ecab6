// The praise word: what shows, where, for how long, over which burst; registration and the camera canvas.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "../EffectFixture.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "ui/effects/TextEffect.h"

using uitest::EffectFixture;

namespace {

// Builds a holder, its label and two bursts under one root and wires them into the effect. The
// holder starts inactive, so shown() stays false until the effect activates it.
struct PraiseFixture : EffectFixture {
  PraiseFixture() {
    platform::Object& root = element("TextEffect");
    holder = &platform::makeElement(world, "Holder", root, {});
    label = &platform::makeLabel(world, "Word", holder->object(), {}, {.text = ""});
    holder->object().setActive(false);
    for (int i = 0; i < 2; ++i) {
      platform::Object& fx = platform::makeElement(world, "Burst" + std::to_string(i), root, {}).object();
      bursts[i] = &fx.addComponent<platform::ParticleSystem>();
      // Stopped here so that a burst a test finds playing was started by Play.
      bursts[i]->stop(true);
    }
    effect = &root.addComponent<TextEffect>();
    effect->canvas = &canvas;
    effect->effectText = label;
    effect->holder = holder;
    effect->textEffectData = std::make_shared<TextEffectData>(TextEffectData{{"Great!", "Nice!", "Cool!"}});
    effect->wordsBgParticles = {bursts[0], bursts[1]};
  }
  bool shown() const { return holder->object().activeSelf(); }

  platform::RectTransform* holder = nullptr;
  platform::Label* label = nullptr;
  platform::ParticleSystem* bursts[2] = {};
  TextEffect* effect = nullptr;
};

TEST(TextEffect, GivenTextShowsForTwoSecondsWithoutABurst) {
  PraiseFixture f;
  f.effect->Play("Raw!");
  EXPECT_TRUE(f.shown());
  EXPECT_EQ(f.label->text(), "Raw!");
  // At 1/16 s a frame, 31 frames make 1.9375 s, just short of the hide.
  f.frames(31);
  EXPECT_TRUE(f.shown());
  EXPECT_EQ(f.label->text(), "Raw!");
  f.frames(1);  // 2 s
  EXPECT_FALSE(f.shown());
  EXPECT_FALSE(f.bursts[0]->isPlaying() || f.bursts[1]->isPlaying());
}

TEST(TextEffect, RandomPhraseAtARandomSpotOverOneBurst) {
  PraiseFixture f;
  const std::set<std::string> phrases = {"Great!", "Nice!", "Cool!"};
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    // With three phrases drawn evenly, 40 calls miss one of them about three times in ten million,
    // so the test can demand the full set.
    f.effect->Play();
    seen.insert(f.label->text());
    const glm::vec2 p = f.holder->anchoredPosition();
    // Whole units only, with the upper bounds excluded: x may be -250 to 249 and y -325 to 399.
    EXPECT_EQ(p, glm::round(p));
    EXPECT_GE(p.x, -250.0f);
    EXPECT_LT(p.x, 250.0f);
    EXPECT_GE(p.y, -325.0f);
    EXPECT_LT(p.y, 400.0f);
    EXPECT_EQ(int(f.bursts[0]->isPlaying()) + int(f.bursts[1]->isPlaying()), 1);
    // Both are silenced so the next pass counts only the burst its own Play starts.
    f.bursts[0]->stop(true);
    f.bursts[1]->stop(true);
  }
  EXPECT_EQ(seen, phrases);
}

TEST(TextEffect, ALaterWordGetsItsOwnTwoSeconds) {
  PraiseFixture f;
  f.effect->Play("Raw!");
  f.frames(16);
  f.effect->Play("Burned");
  // The first word's 2 s end at frame 32, 16 frames into this wait; a hide left over from it would
  // blank the second word early.
  f.frames(31);  // the first word's hide would have fallen here
  EXPECT_TRUE(f.shown());
  EXPECT_EQ(f.label->text(), "Burned");
  f.frames(1);
  EXPECT_FALSE(f.shown());
}

TEST(TextEffect, FirstCreatedIsTheInstanceAndMissingDataIsLogged) {
  PraiseFixture f;
  EXPECT_EQ(TextEffect::instance.get(), f.effect);
  // Left without any field set, so both calls below meet missing data; creating it must not
  // displace the first instance.
  TextEffect& second = f.element("Second").addComponent<TextEffect>();
  EXPECT_EQ(TextEffect::instance.get(), f.effect);
  platform::LogCapture log;
  second.Play();  // no phrases, no holder: a log line, nothing shown
  second.Play("Raw!");
  EXPECT_FALSE(f.shown());
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(TextEffect, SetupPutsTheCanvasInFrontOfTheMainCamera) {
  PraiseFixture f;
  platform::Object& cam = f.world.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<platform::Camera>();
  f.effect->Setup();
  EXPECT_EQ(f.canvas.mode(), platform::CanvasMode::CameraAttached);
  EXPECT_EQ(f.canvas.camera(), &cam);
  EXPECT_FLOAT_EQ(f.canvas.planeDistance(), 0.1f);
  f.effect->Play("Nice!");  // still shows on the camera canvas, over the same pixels
  f.frames(1);
  const glm::vec2 centre = f.holder->screenCenter();
  // The anchored position is an offset from the screen centre: an offset of (100, -50) should land
  // at (640, 910).
  const glm::vec2 want = glm::vec2(540.0f, 960.0f) + f.holder->anchoredPosition();
  EXPECT_NEAR(centre.x, want.x, 1.0f);
  EXPECT_NEAR(centre.y, want.y, 1.0f);
}

}  // namespace
