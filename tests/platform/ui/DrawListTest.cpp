// What the UI hands the renderer: fills, kept aspect, text lines and their alignment, layer order.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CustomGraphic.h"

using namespace platform;
using namespace platform::testing;

namespace {

TEST(UiDraw, ImageFillsAndKeptAspect) {
  struct Case {
    const char* name;
    ImageDef def;
    // The y axis points up, so min is the lower left corner (corners[0]) and max the upper right
    // (corners[2]).
    glm::vec2 min, max;  // screen corners of the quad
    glm::vec4 uv;
    float radial;
  };
  // A 400x200 image centred on a 1080x1920 screen: x 340..740, y 860..1060.
  const Case cases[] = {
      {"plain", {}, {340, 860}, {740, 1060}, {0, 0, 1, 1}, 1.0f},
      {"horizontal from left",
       {.fillMethod = FillMethod::Horizontal, .fillAmount = 0.25f},
       {340, 860},
       {440, 1060},
       {0, 0, 0.25f, 1},
       1.0f},
      {"horizontal from right",
       {.fillMethod = FillMethod::Horizontal, .fillAmount = 0.25f, .fillOrigin = 1},
       {640, 860},
       {740, 1060},
       {0.75f, 0, 1, 1},
       1.0f},
      {"vertical from bottom",
       {.fillMethod = FillMethod::Vertical, .fillAmount = 0.5f},
       {340, 860},
       {740, 960},
       {0, 0, 1, 0.5f},
       1.0f},
      {"radial",
       {.fillMethod = FillMethod::Radial360, .fillAmount = 0.3f, .fillOrigin = 2},
       {340, 860},
       {740, 1060},
       {0, 0, 1, 1},
       0.3f},
      {"square sprite kept square",
       {.sprite = {"coin", {64, 64}}, .preserveAspect = true},
       {440, 860},
       {640, 1060},
       {0, 0, 1, 1},
       1.0f},
  };
  // A quarter fill keeps 100 of the 400 units: x 340..440 with u 0..0.25 from the left, or x
  // 640..740 with u 0.75..1 from the right. A radial fill leaves the quad whole and passes its
  // amount on in radialFill. The 64x64 sprite shrinks to the rect's smaller side, 200, and is
  // centred at x 440..640.
  for (const Case& c : cases) {
    // A new world for each case, so the list holds just that case's quad.
    UiFixture f;
    Canvas& canvas = makeCanvas(f.world, "Canvas");
    makeImage(f.world, c.name, canvas.object(), rectAt({0, 0}, {400, 200}), c.def);
    const UiDrawList& list = f.ui.drawList();
    ASSERT_EQ(list.quads.size(), 1u) << c.name;
    const UiQuad& q = list.quads[0];
    EXPECT_TRUE(near2(q.corners[0], c.min) && near2(q.corners[2], c.max)) << c.name;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(q.uv, c.uv, 1e-5f))) << c.name;
    EXPECT_FLOAT_EQ(q.radialFill, c.radial) << c.name;
  }
  UiFixture f;  // an empty fill draws nothing
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  makeImage(f.world, "Timer", canvas.object(), rectAt({0, 0}, {100, 100}),
            {.fillMethod = FillMethod::Radial360, .fillAmount = 0.0f});
  EXPECT_TRUE(f.ui.drawList().commands.empty());
}

TEST(UiDraw, LabelLinesAlignInsideTheRect) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  const TextMetrics& m = TextMetrics::shared();
  const float size = 50.0f;
  // Measured with the shared metrics instead of written as a number, so the expectations hold
  // whichever font is loaded.
  const float oneWord = m.width("Catch", size, false);
  // Wide enough for one word per line: three lines.
  const glm::vec2 box(oneWord + 20.0f, 600.0f);
  // The box is 20 wider than "Catch", so centring moves the word by 10 and right alignment by the
  // full 20. Three lines are two line heights plus one font size tall; centring leaves half of the
  // remaining height above them, bottom alignment all of it.
  const struct {
    LabelAlign align;
    float firstX;  // left end of "Catch" relative to the rect's left edge
    float topGap;  // from the rect's top to the first line's ascender
  } cases[] = {
      {LabelAlign::TopLeft, 0.0f, 0.0f},
      {LabelAlign::Center, 10.0f, (600.0f - (2 * m.lineHeight(size, false) + size)) * 0.5f},
      {LabelAlign::BottomRight, 20.0f, 600.0f - (2 * m.lineHeight(size, false) + size)},
  };
  for (const auto& c : cases) {
    Label& label = makeLabel(f.world, "L", canvas.object(), rectAt({0, 0}, box),
                             LabelDef{.text = "Catch the thief", .fontSize = size, .alignment = c.align});
    const UiDrawList& list = f.ui.drawList();
    // ASSERT, since the checks below index into the texts.
    ASSERT_EQ(list.texts.size(), 3u);
    EXPECT_EQ(list.texts[0].text, "Catch");
    EXPECT_EQ(list.texts[2].text, "thief");
    // The rect is centred on the middle of the 1080x1920 screen, and its top is at the larger y.
    const glm::vec2 topLeft = glm::vec2(540, 960) + glm::vec2(-box.x, box.y) * 0.5f;
    EXPECT_NEAR(list.texts[0].origin.x, topLeft.x + c.firstX, 0.01f);
    // A text's origin lies on the baseline, one ascent below the top of the line.
    EXPECT_NEAR(list.texts[0].origin.y, topLeft.y - c.topGap - m.ascent(size, false), 0.01f);
    // Later lines have a smaller y, so the first minus the second is positive.
    EXPECT_NEAR(list.texts[0].origin.y - list.texts[1].origin.y, m.lineHeight(size, false), 0.01f);
    EXPECT_FLOAT_EQ(list.texts[0].pixelSize, size);
    // The canvas is shared by the cases; without this, the next one would find the old label's
    // three lines as well.
    f.world.destroyImmediate(label.object());
  }
}

TEST(UiDraw, CustomGraphicDrawsInHierarchyOrder) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  makeImage(f.world, "Back", canvas.object(), rectAt({0, 0}, {100, 100}));
  // Offset by 200 from the canvas centre at x 540, which puts its own centre at x 740.
  RectTransform& fx = makeElement(f.world, "Sparks", canvas.object(), rectAt({200, 0}, {10, 10}));
  fx.object().addComponent<CustomGraphic>([](UiDrawContext& ctx) {
    UiQuad q;
    const glm::vec2 at(ctx.toScreen * glm::vec4(0, 0, 0, 1));
    // All four corners meet at the element's own origin in screen space; the quad has no area and
    // serves only to show position and order.
    q.corners[0] = q.corners[1] = q.corners[2] = q.corners[3] = at;
    q.colour.a = ctx.alpha;
    ctx.list.addQuad(q);
  });
  makeImage(f.world, "Front", canvas.object(), rectAt({0, 0}, {100, 100}));
  const UiDrawList& list = f.ui.drawList();
  ASSERT_EQ(list.quads.size(), 3u);
  // Index 1 lies between Back and Front, so the custom quad took its place among the siblings and
  // was not added at the end.
  EXPECT_TRUE(near2(list.quads[1].corners[0], {740, 960}));
  EXPECT_FALSE(f.world.input().isOverUi({740, 960}));  // effects let touches through
}

TEST(UiDraw, LayersFollowCanvasOrder) {
  UiFixture f;
  Object& cam = f.world.createObject("Cam");
  // Neither the order of creation nor sortOrder alone gives the expected result: Top is made first
  // but drawn last, and Fx has the highest number yet comes first.
  Canvas& top = makeCanvas(f.world, "Top", CanvasDef{.sortOrder = 10});
  Canvas& hud = makeCanvas(f.world, "Hud");
  Canvas& fx = makeCanvas(f.world, "Fx",
                          CanvasDef{.mode = CanvasMode::CameraAttached, .sortOrder = 50, .camera = &cam});
  for (Canvas* c : {&top, &hud, &fx}) makeImage(f.world, "I", c->object(), rectAt({0, 0}, {10, 10}));
  const UiDrawList& list = f.ui.drawList();
  ASSERT_EQ(list.layers.size(), 3u);
  EXPECT_EQ(list.layers[0].canvas, &fx);  // camera-attached below every overlay
  EXPECT_EQ(list.layers[0].camera, &cam);
  EXPECT_EQ(list.layers[1].canvas, &hud);
  EXPECT_EQ(list.layers[2].canvas, &top);
  // The end index is exclusive, so the last layer closes exactly where the commands do.
  EXPECT_EQ(list.layers[2].end, list.commands.size());
}

TEST(TextMetrics, BreaksAtNewlinesAndSpaces) {
  const TextMetrics& m = TextMetrics::shared();
  // Without a font the widths would be estimates, and the comparison of wide and normal text below
  // would lose its meaning.
  ASSERT_TRUE(m.loaded());
  const float w = m.width("ab", 20.0f, false), space = m.width(" ", 20.0f, false);
  // A maxWidth of 0 means no limit, so only newlines break. "ab ab" needs w * 2 + space: 0.1 more
  // keeps two words on the line, 0.1 less puts each word on its own. The space at a break belongs
  // to neither line, and an empty text still gives one empty line.
  const struct {
    const char* text;
    float maxWidth;
    std::vector<std::string> lines;
  } cases[] = {
      {"ab ab ab", 0.0f, {"ab ab ab"}},
      {"ab ab ab", w * 1.5f, {"ab", "ab", "ab"}},
      {"ab ab ab", w * 2 + space + 0.1f, {"ab ab", "ab"}},
      {"ab ab ab", w * 2 + space - 0.1f, {"ab", "ab", "ab"}},
      {"ab\nab", 0.0f, {"ab", "ab"}},
      {"abababab", w * 2.2f, {"abab", "abab"}},  // a word longer than the line is split
      {"", 0.0f, {""}},
      {"caf\xC3\xA9 \xFF", 0.0f, {"caf\xC3\xA9 \xFF"}},  // UTF-8 and a stray byte measure without trouble
  };
  std::vector<UiTextLine> out;
  for (const auto& c : cases) {
    // The same vector is passed for each case, so the comparison also relies on breakLines leaving
    // only the current text's lines in it.
    m.breakLines(c.text, 20.0f, false, c.maxWidth, out);
    std::vector<std::string> got;
    // A line is a begin and a length within the source text, so it is cut out of that text here.
    for (const UiTextLine& l : out) got.emplace_back(std::string_view(c.text).substr(l.begin, l.length));
    EXPECT_EQ(got, c.lines) << c.text;
  }
  // The last argument selects the other face, which has to be wider for the same letters.
  EXPECT_GT(m.width("WWW", 20.0f, true), m.width("WWW", 20.0f, false));

  TextMetrics missing("/nonexistent/a.ttf", "/nonexistent/b.ttf");  // logged, estimates instead
  EXPECT_FALSE(missing.loaded());
  EXPECT_GT(missing.width("abc", 20.0f, false), 0.0f);
}

}  // namespace

namespace {

// Drawing and touch testing must agree on the clipped area, so both are checked on one hierarchy
// with a clip nested inside another.
TEST(UiClip, ClipRectCutsDrawingAndTouchesOfItsChildren) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  Image& view = makeImage(f.world, "View", canvas.object(), rectAt({0, 0}, {200, 200}));  // x 440..640
  view.object().addComponent<ClipRect>();
  RectTransform& inner = makeElement(f.world, "Inner", view.object(), rectAt({0, 0}, {100, 100}));
  inner.object().addComponent<ClipRect>();                                // nested: x 490..590
  makeImage(f.world, "Row", view.object(), rectAt({150, 0}, {200, 50}));  // x 590..790, half outside
  // Its rect spans x 340..740, far wider than Inner, so the cuts seen below come from the clip and
  // not from the image's own size.
  makeImage(f.world, "Deep", inner.object(), rectAt({0, 0}, {400, 20}));

  // At 620 Row and View overlap and the later drawn Row wins. At 700 the point is inside Row's
  // rect but outside View's clip, so nothing is hit. At 470 it is inside Deep's rect but left of
  // Inner's clip, which starts at 490, so the touch falls through to View.
  const struct {
    glm::vec2 at;
    const char* hit;
  } cases[] = {{{620, 960}, "Row"}, {{700, 960}, ""}, {{540, 960}, "Deep"}, {{470, 960}, "View"}};
  for (const auto& c : cases) EXPECT_EQ(f.hitName(c.at), c.hit) << c.at.x;

  const UiDrawList& list = f.ui.drawList();
  // Only the three images draw; the ClipRects add no commands of their own.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].clip, -1);  // the clipping element itself is not clipped
  // Checked before the cast below, where -1 would turn into a huge index.
  ASSERT_GE(list.commands[1].clip, 0);
  // Hierarchy order: View, then Inner's Deep, then Row.
  EXPECT_EQ(list.clips[static_cast<size_t>(list.commands[1].clip)], glm::vec4(490, 910, 590, 1010));
  // Row is a child of View and not of Inner, so the clip returns to View's larger area once
  // Inner's children are done.
  EXPECT_EQ(list.clips[static_cast<size_t>(list.commands[2].clip)], glm::vec4(440, 860, 640, 1060));
}

}  // namespace
