/*
 * Runs the opening and closing animations of the key and lives panels in a bare world with a
 * canvas, without a game or ads. A panel gets its icons before the first frame, then is stepped
 * and measured by scale, height or opacity. Closing is checked from both sides: still active
 * shortly before the expected time, hidden shortly after.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/ui/UiFactory.h"
#include "rewards/PanelEffects.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct PanelWorld {
  PanelWorld() : world(platform::WorldDef{.seed = 1, .headless = true}) {
    platform::log::setStderrEnabled(false);
    canvas = &platform::makeCanvas(world, "Hud").object();
  }
  void seconds(float s) {
    // Rounds to the nearest whole frame: 2.2 s gives 132 steps, and 0 s gives none.
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.step(kFrame);
  }
  platform::RectTransform& element(const char* name, platform::Object& parent) {
    return platform::makeElement(world, name, parent, {});
  }
  float scale(const platform::RectTransform& r) const { return r.object().transform().localScale().x; }

  platform::World world;
  platform::Object* canvas = nullptr;
};

}  // namespace

TEST(PanelEffectsTest, KeysPanelOpensIconByIconThenShinesAndCloses) {
  PanelWorld w;
  platform::RectTransform& panel = w.element("KeysPanel", *w.canvas);
  // Hidden while it is put together, so the opening starts at setActive(true), when the icons and
  // rays are already set.
  panel.object().setActive(false);
  KeysUIEffects& fx = panel.object().addComponent<KeysUIEffects>();
  for (const char* name : {"Key0", "Key1", "Key2"})
    fx.keysTransforms.push_back(&w.element(name, panel.object()));
  fx.shineRays = &w.element("Shine", panel.object());
  panel.object().setActive(true);
  EXPECT_FALSE(fx.shineRays->object().activeSelf());
  w.seconds(0.7f);
  EXPECT_NEAR(w.scale(panel), 1.0f, 0.03f);
  EXPECT_NEAR(w.scale(*fx.keysTransforms[2]), 0.7f / 1.1f, 0.03f);  // the third icon lags 0.4 s
  // The third icon needs 1.1 s to reach full size: at 0.7 s it stands at about 0.64, and at 1.4 s
  // it is done.
  w.seconds(0.7f);
  EXPECT_NEAR(w.scale(*fx.keysTransforms[2]), 1.0f, 0.03f);

  fx.AddKeyId({300.0f, 1700.0f});
  EXPECT_TRUE(fx.shineRays->object().activeSelf());
  // Still open after 2.2 s and gone by 2.8 s, so the close has to fall between the two.
  w.seconds(0.75f + 1.25f + 0.2f);
  EXPECT_TRUE(panel.object().activeSelf());
  w.seconds(0.6f);
  EXPECT_FALSE(panel.object().activeSelf());
}

TEST(PanelEffectsTest, LostHeartRisesFadesAndThePanelShrinksAway) {
  // The close shares the panel's clock with the open: started together (the usual case) the clock runs
  // twice as fast until the open is done at 1.3, so after 1 s the heart is further up than half way.
  struct Case {
    const char* name;
    float openedBefore;
    float heightAfterOneSecond;
    float closedAfter;
  };
  // The rise covers 90 units in 2 s of panel clock. Started together, the clock reaches 1.3 after
  // 0.65 s and then gains 0.35, so it reads 1.65 after 1 s: 90 * 1.65 / 2 = 74.25. With the open
  // long done it reads 1.0, which gives 45. The 0.65 s saved is also the gap between closing at
  // 2.1 s and at 2.75 s.
  for (const Case& c : std::vector<Case>{{"opened just before", 0.0f, 74.25f, 2.1f},
                                         {"opened long before", 1.5f, 45.0f, 2.75f}}) {
    SCOPED_TRACE(c.name);
    PanelWorld w;
    platform::RectTransform& panel = w.element("LivesPanel", *w.canvas);
    HeartUIEffect& fx = panel.object().addComponent<HeartUIEffect>();
    fx.lossLifeImage = &platform::makeImage(w.world, "LostHeart", panel.object(), {});
    w.seconds(c.openedBefore);
    fx.LoseHeart({540.0f, 1800.0f});
    w.seconds(1.0f);
    platform::RectTransform* heart = fx.lossLifeImage->rectTransform();
    EXPECT_NEAR(heart->anchoredPosition().y, c.heightAfterOneSecond, 2.0f);
    // Opacity falls in step with the rise: 0.5 at a height of 45, 0.175 at 74.25.
    EXPECT_NEAR(fx.lossLifeImage->colour().a, 1.0f - c.heightAfterOneSecond / 90.0f, 0.03f);
    // Stops 0.15 s before the expected close, and the 0.3 s further down ends 0.15 s past it: 1.95
    // s and 2.25 s for the first case.
    w.seconds(c.closedAfter - 1.0f - 0.15f);
    EXPECT_TRUE(panel.object().activeSelf());
    EXPECT_NEAR(fx.lossLifeImage->colour().a, 0.0f, 0.01f);
    w.seconds(0.3f);
    EXPECT_FALSE(panel.object().activeSelf());
  }
}
