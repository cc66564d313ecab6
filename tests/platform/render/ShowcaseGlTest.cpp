/*
 * Draws the icon atlas as a grid, then text in several sizes and one outlined label, through
 * Draw2D without a world or camera. Only two icons are checked by colour; the rest is for the
 * optional screenshot.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GlFixture.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Gpu.h"
#include "platform/render/Icons.h"
#include "platform/render/Palette.h"

using namespace platform;

// Icons and text sizes side by side, as the HUD draws them.
TEST_F(GlTest, IconsAndTextSizesReadOnScreen) {
  glViewport(0, 0, size_.x, size_.y);
  glClearColor(palette::kBackground.r, palette::kBackground.g, palette::kBackground.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Draw2D d;
  d.begin(glm::vec2(size_));
  const float cell = 60.0f;
  for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
    // Four icons to a row, 60 pixels apart and 54 wide, which leaves a gap of 6. Screen y grows
    // upward, so later rows subtract.
    float x = 15.0f + static_cast<float>(i % 4) * cell,
          y = static_cast<float>(size_.y) - 70.0f - static_cast<float>(i / 4) * cell;
    d.quad({.rect = {x, y, 54, 54}, .texture = iconAtlas().get(), .uv = iconUv(static_cast<Icon>(i))});
  }
  float y = 180.0f;
  for (float s : {10.0f, 14.0f, 20.0f, 28.0f}) {
    d.text({.text = "Level 12 · 3/5 keys", .position = {10, y}, .size = s, .color = palette::kInk});
    y -= s * 1.3f;
  }
  d.text({.text = "+250",
          .position = {135, 210},
          .size = 34,
          .color = palette::kYellow,
          .bold = true,
          .align = TextAlign::Center,
          .outlineWidth = 3,
          .outlineColor = palette::kNavy,
          .shadowOffset = {2, -3}});
  d.end();
  if (const char* out = std::getenv("PRECINCT_SHOT_DIR")) {
    captureScreenshot(std::string(out) + "/icons.png", size_.x, size_.y);
  }
  // The heart (third icon) is red in its middle; the coin (first) gold.
  EXPECT_TRUE(near(meanColor(15 + 2 * 60 + 22, size_.y - 70 + 24, 6, 6), palette::kHeart, 0.1f));
  EXPECT_TRUE(near(meanColor(15 + 20, size_.y - 70 + 34, 4, 4), palette::kCoin, 0.12f));
}
