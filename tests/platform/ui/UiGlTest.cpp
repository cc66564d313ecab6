// The UI drawn for real: a settings panel with a title and a button, checked by region colours.
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Gpu.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/window/Window.h"

using namespace platform;
using namespace platform::testing;

namespace {

glm::vec4 meanColour(int x, int y, int w, int h) {
  std::vector<uint8_t> px = readPixels(x, y, w, h);
  glm::vec4 sum(0.0f);
  for (size_t i = 0; i < px.size(); i += 4) sum += glm::vec4(px[i], px[i + 1], px[i + 2], px[i + 3]) / 255.0f;
  return sum / static_cast<float>(w * h);
}

::testing::AssertionResult near(glm::vec4 got, glm::vec4 want, float tol = 0.06f) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(got[i] - want[i]) > tol) {
      return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ") want ("
                                           << want.r << ", " << want.g << ", " << want.b << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(UiGl, PanelWithTitleAndButton) {
  auto window = Window::create(
      {.width = 270, .height = 480, .resizable = false, .vsync = false, .highDpi = false, .hidden = true});
  if (!window) GTEST_SKIP() << "no GL context here";
  const glm::ivec2 size = window->drawableSize();
  ASSERT_EQ(size, glm::ivec2(270, 480));
  UiFixture f{glm::vec2(size)};  // canvas scale 0.25
  RenderSystem& render = f.world.addSystem<RenderSystem>();
  render.settings().clearColor = {0, 0, 0, 1};
  f.ui.attachRenderer(render);

  Canvas& canvas = makeCanvas(f.world, "Settings");
  Image& panel = makeImage(f.world, "Panel", canvas.object(), rectAt({0, 0}, {1000, 1400}),
                           ImageDef{.colour = palette::kCream, .cornerRadius = 60});
  makeLabel(f.world, "Title", panel.object(), rectAt({0, -100}, {1000, 160}, {0.5f, 1.0f}),
            LabelDef{.text = "Settings", .fontSize = 120, .colour = palette::kInk, .bold = true});
  Button& ok = makeButton(f.world, "Ok", panel.object(), rectAt({0, -400}, {600, 200}),
                          ImageDef{.colour = palette::kButton, .cornerRadius = 40},
                          LabelDef{.text = "OK", .fontSize = 100, .colour = palette::kWhite});
  makeImage(f.world, "Coin", panel.object(), rectAt({0, 150}, {240, 240}),
            ImageDef{.sprite = uiIcon(Icon::Coin), .preserveAspect = true});
  // A strip clipped to the panel's width: y 82..97 on screen, x 10..260.
  RectTransform& strip = makeElement(f.world, "Strip", panel.object(), rectAt({0, -590}, {1000, 60}));
  strip.object().addComponent<ClipRect>();
  makeImage(f.world, "Bar", strip.object(), rectAt({0, 0}, {3000, 60}), ImageDef{.colour = palette::kRed});
  int clicks = 0;
  ok.onClick().addListener([&] { ++clicks; });

  auto draw = [&] { f.world.render(); };
  f.frame();
  draw();
  // The panel covers x 10..260, y 65..415; the button x 60..210, y 115..165.
  EXPECT_TRUE(near(meanColour(1, 20, 6, 6), {0, 0, 0, 1}));              // outside the panel
  EXPECT_TRUE(near(meanColour(20, 200, 8, 8), palette::kCream));         // panel body
  EXPECT_TRUE(near(meanColour(11, 66, 2, 2), {0, 0, 0, 1}, 0.1f));       // rounded corner cut away
  EXPECT_TRUE(near(meanColour(66, 132, 8, 8), palette::kButton));        // button left of its label
  EXPECT_LT(meanColour(85, 380, 100, 20).r, palette::kCream.r - 0.15f);  // title text darkens its band
  const glm::vec4 label = meanColour(120, 130, 30, 20);                  // white label on green
  EXPECT_GT(label.r, palette::kButton.r + 0.1f);
  EXPECT_TRUE(near(meanColour(20, 87, 6, 6), palette::kRed));  // the strip inside the panel
  EXPECT_TRUE(near(meanColour(2, 87, 6, 6), {0, 0, 0, 1}));    // and cut off outside it
  const glm::vec4 coin = meanColour(132, 275, 6, 6);           // icon from the atlas, centred at (135, 277)
  EXPECT_GT(coin.r, 0.7f);
  EXPECT_LT(coin.b, 0.5f);
  if (const char* dir = std::getenv("PRECINCT_SHOT_DIR"))
    captureScreenshot(std::string(dir) + "/ui_panel.png", size.x, size.y);

  f.press({135, 140});  // pressed tint shows until release
  draw();
  EXPECT_TRUE(near(meanColour(66, 132, 8, 8), palette::kButton * ok.colours().pressed));
  f.release({135, 140});
  draw();
  EXPECT_TRUE(near(meanColour(66, 132, 8, 8), palette::kButton));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
