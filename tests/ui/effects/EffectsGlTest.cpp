// A few effects and the hint hand drawn for real, mid-animation; the picture is saved for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../EffectFixture.h"
#include "platform/particles/ParticleSystems.h"
#include "platform/particles/render/ParticleRenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiDraw2D.h"
#include "platform/window/Window.h"
#include "ui/effects/EffectFactory.h"
#include "ui/effects/UIPulsingEffect.h"
#include "ui/effects/UIRotateConstant.h"
#include "ui/effects/UIShaker.h"
#include "ui/hints/HintAnimateCanvas.h"
#include "ui/hints/HintFactory.h"

using namespace platform;

namespace {

// Averages a block of the drawn frame, reading four bytes per pixel (r, g, b, a) and scaling each
// to 0..1, so a byte of 255 counts as 1.0. The sum is divided by w * h, so both must be above
// zero.
glm::vec4 meanColour(int x, int y, int w, int h) {
  std::vector<uint8_t> px = readPixels(x, y, w, h);
  glm::vec4 sum(0.0f);
  for (size_t i = 0; i < px.size(); i += 4) sum += glm::vec4(px[i], px[i + 1], px[i + 2], px[i + 3]) / 255.0f;
  return sum / static_cast<float>(w * h);
}

// Both anchors sit on one point, the centre unless told otherwise, so the element hangs from that
// point by pos and does not stretch between two anchors.
RectTransformDef at(glm::vec2 pos, glm::vec2 size, glm::vec2 anchor = glm::vec2(0.5f)) {
  RectTransformDef d;
  d.anchorMin = d.anchorMax = anchor;
  d.anchoredPosition = pos;
  d.sizeDelta = size;
  return d;
}

TEST(EffectsGl, EffectsAndHandMidAnimation) {
  auto window = Window::create(
      {.width = 540, .height = 960, .resizable = false, .vsync = false, .highDpi = false, .hidden = true});
  // Without a window nothing below can draw, so the test is skipped rather than failed.
  if (!window) GTEST_SKIP() << "no GL context here";
  const glm::ivec2 size = window->drawableSize();
  // The world takes the drawable's size in pixels because screenCenter() is later used directly as
  // a pixel position for the read-back.
  World world(WorldDef{7, false, glm::vec2(size)});
  log::setStderrEnabled(false);
  UISystem& ui = world.addSystem<UISystem>(world);
  world.addSystem<ParticleSystems>();
  RenderSystem& render = world.addSystem<RenderSystem>();
  ui.attachRenderer(render);
  world.addSystem<ParticleRenderSystem>(world, render);
  Object& camObj = world.createObject("Main Camera");
  camObj.setTag("MainCamera");
  Camera& cam = camObj.addComponent<Camera>();
  cam.setBackgroundColor(palette::kBackground);

  Canvas& hud = makeCanvas(world, "Hud");
  // The countdown bar in its danger state, swinging.
  Image& bar = makeImage(world, "TimerPanel", hud.object(), at({0, -260}, {760, 90}, {0.5f, 1.0f}),
                         {.colour = palette::kRed, .cornerRadius = 45});
  // The run below lasts a quarter of this 0.8 s swing, which is about where the angle peaks at
  // fromAngle, 6°. That leaves plenty of room above the 1° checked at the end.
  UIShaker& shaker = bar.object().addComponent<UIShaker>();
  shaker.duration = 0.8f;
  shaker.fromAngle = 6.0f;
  shaker.toAngle = -6.0f;
  shaker.StartEffect();
  makeLabel(world, "TimerText", bar.object(), at({0, 0}, {760, 90}),
            {.text = "0:09", .fontSize = 64, .colour = palette::kWhite, .bold = true});
  // A pulsing coin and a turning star.
  Image& coin = makeImage(world, "Coin", hud.object(), at({-300, -120}, {150, 150}, {0.5f, 1.0f}),
                          {.sprite = uiIcon(Icon::Coin), .preserveAspect = true});
  UIPulsingEffect& pulse = coin.object().addComponent<UIPulsingEffect>();
  pulse.duration = 0.6f;
  pulse.scaleMultiplier = 1.3f;
  // At 0.2 s the pulse is two thirds of the way up its 0.3 s rise, so the coin is drawn at a scale
  // of about 1.2.
  pulse.StartEffect();
  Image& star = makeImage(world, "Star", hud.object(), at({300, -120}, {150, 150}, {0.5f, 1.0f}),
                          {.sprite = uiIcon(Icon::Star), .preserveAspect = true});
  // 90° a second for 0.2 s leaves the star turned by about 18°.
  star.object().addComponent<UIRotateConstant>().speed = 90.0f;
  // The hint panel mid-pulse and the hand mid-swipe.
  Image& panel = makeImage(world, "HintPanel", hud.object(), at({0, 380}, {700, 160}),
                           {.colour = palette::hex(0x14142B, 0.6f), .cornerRadius = 40});
  // Hidden while it is put together, so the opacity group, the animation and the label are all in
  // place when setActive(true) enables them.
  panel.object().setActive(false);
  panel.object().addComponent<OpacityGroup>();
  panel.object().addComponent<HintAnimateCanvas>();
  makeLabel(world, "HintText", panel.object(), at({0, 0}, {700, 160}),
            {.text = "Swipe up!", .fontSize = 80, .colour = palette::kWhite, .bold = true});
  panel.object().setActive(true);
  SwipeHintImage& hint = makeSwipeHintImage(world, hud.object());
  hint.SwipeUp();

  TextEffect& praise = makeTextEffect(world, defaultPraise());
  praise.Play();

  for (int i = 0; i < 12; ++i) world.step(1.0f / 60.0f);  // 0.2 s in: the word's burst still flying
  // One draw after all the stepping is enough: the screenshot and the colour checks both read this
  // frame, so they must come after it.
  world.render();
  // Saving the picture is optional. With the variable unset no file is written and the checks
  // below still run.
  if (const char* dir = std::getenv("PRECINCT_SHOT_DIR")) {
    captureScreenshot(std::string(dir) + "/ui_effects.png", size.x, size.y);
  }

  EXPECT_TRUE(shaker.swinging());
  // The swing goes both ways, so only the size of the angle matters here.
  EXPECT_GT(std::abs(uifx::angleOf(bar.object())), 1.0f);
  EXPECT_TRUE(hint.targetImgRect->object().activeSelf());
  // The hand is drawn part see-through over the sky: its skin tone mixed with the background.
  const glm::vec2 tip = hint.targetImgRect->rectTransform()->screenCenter();
  // An 8 by 8 block around the centre of the hand: a centre at x = 270 reads columns 266 to 277
  // less the last four, that is 266 to 273.
  const glm::vec4 handColour = meanColour(static_cast<int>(tip.x) - 4, static_cast<int>(tip.y) - 4, 8, 8);
  // The margin of 0.05 is about 13 steps of 255, so rounding in the read-back cannot pass for a
  // hand.
  EXPECT_GT(handColour.r, palette::kBackground.r + 0.05f);
  // The word shows in yellow somewhere in its box.
  const glm::vec2 word = praise.holder->screenCenter();
  const glm::vec4 wordColour =
      meanColour(static_cast<int>(word.x) - 100, static_cast<int>(word.y) - 15, 200, 30);
  // The 200 by 30 block mixes letters with whatever lies between them, so no exact yellow can be
  // expected. Yellow is strong in red and weak in blue, hence the comparison of those two
  // channels.
  EXPECT_GT(wordColour.r, wordColour.b);
}

}  // namespace
