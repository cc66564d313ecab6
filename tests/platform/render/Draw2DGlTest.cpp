/*
 * Draws with Draw2D into the fixture's hidden window and judges the result by averaging small
 * boxes of pixels read back. Coordinates are pixels with the origin at the bottom left, the same
 * for drawing and for reading. A test clears the buffer, draws between begin and end, and samples
 * afterwards. The sample boxes are placed well inside or outside a shape, so that soft edges don't
 * affect the averages.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GlFixture.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Gpu.h"
#include "platform/render/Palette.h"

using namespace platform;

TEST_F(GlTest, PanelTextAndCirclesLandWhereDrawn) {
  glViewport(0, 0, size_.x, size_.y);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Draw2D d;
  d.begin(glm::vec2(size_));
  // x, y, width and height: the panel spans 20 to 250 across and 20 to 220 up.
  d.roundRect({.rect = {20, 20, 230, 200},
               .color = palette::kCream,
               .radius = 24,
               .outlineWidth = 6,
               .outlineColor = palette::kNavy});
  d.circle({.center = {70, 300}, .radius = 40, .color = palette::kRed});
  d.quad({.rect = {150, 260, 80, 80}, .color = palette::kGreen});
  d.text({.text = "Score 1234",
          .position = {135, 150},
          .size = 30,
          .color = palette::kInk,
          .bold = true,
          .align = TextAlign::Center,
          .baseline = TextBaseline::Middle});
  d.segment({.from = {20, 240}, .to = {250, 240}, .width = 6, .color = palette::kOrange});
  // Limits drawing to x 0 to 100, so of the 270 wide blue quad the part at x 40 shows and the part
  // at x 200 stays black.
  d.pushClip({0, 400, 100, 80});
  d.quad({.rect = {0, 400, 270, 80}, .color = palette::kBlue});
  d.popClip();
  d.end();
  EXPECT_EQ(d.drawCallsLastFrame(), 2);  // shapes and text share one draw; the clip starts another

  EXPECT_TRUE(near(meanColor(30, 40, 10, 10), palette::kCream));
  // Covers x 22 to 24, inside the 6 pixel outline that starts at x 20.
  EXPECT_TRUE(near(meanColor(22, 110, 2, 10), palette::kNavy, 0.1f));  // outline band
  EXPECT_TRUE(near(meanColor(65, 295, 10, 10), palette::kRed));
  EXPECT_TRUE(near(meanColor(180, 290, 10, 10), palette::kGreen));
  EXPECT_TRUE(near(meanColor(40, 430, 10, 10), palette::kBlue));
  // A stroke 6 wide centred on y 240 covers 237 to 243. This box spans 239 to 241, and the next
  // one, from 246, is clear of it.
  EXPECT_TRUE(near(meanColor(130, 239, 4, 2), palette::kOrange));
  EXPECT_TRUE(near(meanColor(130, 246, 4, 2), {0, 0, 0, 1})) << "the stroke is 6 pixels thick";
  EXPECT_TRUE(near(meanColor(200, 430, 10, 10), {0, 0, 0, 1}));  // clipped away
  // Text darkens the middle of the panel but not its empty corners.
  glm::vec4 textBand = meanColor(60, 140, 150, 20);
  // The mean mixes glyphs with panel, so the check asks for a clear drop in red and not for an
  // exact colour.
  EXPECT_LT(textBand.r, palette::kCream.r - 0.15f);
  EXPECT_TRUE(near(meanColor(40, 190, 10, 10), palette::kCream));

  // Saves a picture for viewing by eye when the variable is set; the checks don't depend on it.
  if (const char* out = std::getenv("PRECINCT_SHOT_DIR")) {
    captureScreenshot(std::string(out) + "/draw2d.png", size_.x, size_.y);
  }
}

// Angle 0 is straight up. A quarter starting at 90 therefore runs from the right down to the
// bottom and fills the quadrant with positive x and negative y.
TEST_F(GlTest, RadialFillRunsClockwiseFromItsStart) {
  struct Case {
    float start;
    glm::ivec2 filledQuadrant;  // sign of x and y from the centre
  };
  const Case cases[] = {{0.0f, {1, 1}}, {90.0f, {1, -1}}, {180.0f, {-1, -1}}, {270.0f, {-1, 1}}};
  const glm::ivec2 quadrants[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  for (const Case& c : cases) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Draw2D d;
    d.begin(glm::vec2(size_));
    d.circle({.center = {135, 240},
              .radius = 100,
              .color = palette::kWhite,
              .radialFill = 0.25f,
              .radialStart = c.start});
    d.end();
    for (glm::ivec2 q : quadrants) {
      // The box is centred 40 pixels out on both axes, about 57 from the centre: inside the radius
      // of 100 and far from the quadrant borders.
      glm::vec4 got = meanColor(135 + q.x * 40 - 2, 240 + q.y * 40 - 2, 4, 4);
      bool filled = q == c.filledQuadrant;
      EXPECT_TRUE(near(got, filled ? glm::vec4(1.0f) : glm::vec4(0, 0, 0, 1)))
          << "start " << c.start << " quadrant " << q.x << "," << q.y;
    }
  }
}

// Small text off the pixel grid keeps its thin strokes: the ink matches the same text on the grid.
TEST_F(GlTest, SmallTextKeepsItsStrokesBetweenPixels) {
  for (float size : {10.0f, 10.5f, 12.0f}) {
    float ink[2];
    for (int shifted = 0; shifted < 2; ++shifted) {
      glViewport(0, 0, size_.x, size_.y);
      glClearColor(1, 1, 1, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      Draw2D d;
      d.begin(glm::vec2(size_));
      // The first pass starts on whole pixels, the second 0.37 right and 0.41 up.
      d.text({.text = "tap · drag · toggle",
              .position = {10.0f + 0.37f * static_cast<float>(shifted),
                           100.0f + 0.41f * static_cast<float>(shifted)},
              .size = size,
              .color = palette::kInk});
      d.end();
      // The background is white, so the missing red measures how much ink was laid down. The box
      // is large enough to hold the text in both positions.
      ink[shifted] = 1.0f - meanColor(0, 80, 200, 40).r;
    }
    // A ratio cancels out the amount of text, so one tolerance of 8 percent serves the three
    // sizes.
    EXPECT_NEAR(ink[1] / ink[0], 1.0f, 0.08f) << "at " << size << " px";
  }
}
