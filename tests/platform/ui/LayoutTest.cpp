// Canvas scaling, rect transform layout under different screens, and the Transform staying in step.
#include <functional>

#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace platform;
using namespace platform::testing;

namespace {

TEST(Canvas, ScaleFactorFollowsTheScreen) {
  struct Case {
    glm::vec2 screen;
    CanvasScale mode;
    float match;
    float scale;
  };
  // The reference size is 1080x1920. Expand takes the smaller of the two ratios: 1440x1920 gives
  // min(1.333, 1) = 1, and 1080x1080 gives min(1, 0.5625). Matching blends them by powers: ratios
  // 2 and 1 at 0.5 give the square root of 2, while 0 takes the width's ratio alone and 1 the
  // height's, 3840 / 1920 = 2.
  const Case cases[] = {
      {{1080, 1920}, CanvasScale::Expand, 0.5f, 1.0f},
      {{540, 960}, CanvasScale::Expand, 0.5f, 0.5f},
      {{1440, 1920}, CanvasScale::Expand, 0.5f, 1.0f},     // tablet: the reference height fits, more width
      {{1080, 1080}, CanvasScale::Expand, 0.5f, 0.5625f},  // square: height decides
      {{2160, 1920}, CanvasScale::MatchWidthOrHeight, 0.5f, 1.41421f},
      {{1080, 3840}, CanvasScale::MatchWidthOrHeight, 0.0f, 1.0f},
      {{1080, 3840}, CanvasScale::MatchWidthOrHeight, 1.0f, 2.0f},
      {{540, 960}, CanvasScale::ConstantPixelSize, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    UiFixture f(c.screen);
    CanvasDef def;
    def.scale = c.mode;
    def.matchWidthOrHeight = c.match;
    Canvas& canvas = makeCanvas(f.world, "Canvas", def);
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    // Whatever the mode, canvas units times scale must give back the whole screen. The square
    // screen, for instance, has a canvas of 1920x1920 units at 0.5625.
    EXPECT_TRUE(near2(canvas.size() * canvas.scaleFactor(), c.screen));
  }
}

TEST(RectTransform, LayoutUnderTwoScreens) {
  // Expected rect centre (from the canvas's bottom-left corner) and size, in canvas units.
  struct Expect {
    glm::vec2 center, size;
  };
  struct Case {
    const char* name;
    RectTransformDef def;
    // A function and not a fixed value, because the canvas size depends on the screen: the
    // 1440x1920 screen has a canvas 1440 units wide, the other two have one of 1080.
    std::function<Expect(glm::vec2 canvas)> expect;
  };
  auto def = [](glm::vec2 amin, glm::vec2 amax, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    return RectTransformDef{amin, amax, pivot, pos, size};
  };
  const Case cases[] = {
      {"centred", def({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}),
       [](glm::vec2 c) {
         return Expect{c * 0.5f, {200, 100}};
       }},
      {"top-left corner, pivot top-left", def({0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}),
       [](glm::vec2 c) {
         // The anchored position places the pivot, here the top-left corner, so the centre lies
         // half a size further right and down. On a canvas 1920 high that is (70, 1865).
         return Expect{{20 + 50, c.y - 30 - 25}, {100, 50}};
       }},
      {"bottom bar stretched across", def({0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {-40, 80}),
       [](glm::vec2 c) {
         // Under stretched anchors the size is added to the span between them, so -40 makes the
         // bar 40 narrower than the canvas. The pivot is on the bottom edge at y 10, which puts
         // the centre at 10 + 40.
         return Expect{{c.x * 0.5f, 10 + 40}, {c.x - 40, 80}};
       }},
      {"right edge, pivot right", def({1, .5f}, {1, .5f}, {1, .5f}, {-10, 0}, {300, 120}),
       [](glm::vec2 c) {
         return Expect{{c.x - 10 - 150, c.y * 0.5f}, {300, 120}};
       }},
      {"upper half", def({0, .5f}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}),
       [](glm::vec2 c) {
         // Zero size and zero offset leave the rect exactly on its anchors, from half height to
         // the top, hence a centre at three quarters.
         return Expect{{c.x * 0.5f, c.y * 0.75f}, {c.x, c.y * 0.5f}};
       }},
  };
  // The second screen is the first at half the pixels, so it has the same canvas units and a scale
  // of 0.5. That separates mistakes in the scale from mistakes in the layout.
  for (glm::vec2 screen : {glm::vec2(1080, 1920), glm::vec2(540, 960), glm::vec2(1440, 1920)}) {
    UiFixture f(screen);
    Canvas& canvas = makeCanvas(f.world, "Canvas");
    const float s = canvas.scaleFactor();
    for (const Case& c : cases) {
      RectTransform& rt = makeElement(f.world, c.name, canvas.object(), c.def);
      const Expect e = c.expect(canvas.size());
      SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(int(screen.x)) + "x" +
                   std::to_string(int(screen.y)));
      EXPECT_TRUE(near2(rt.rect().size, e.size));
      EXPECT_TRUE(near2(rt.screenCenter(), e.center * s));
      EXPECT_TRUE(rt.containsScreenPoint(e.center * s));
      // Just outside the top-right corner by 2 canvas units on both axes, which is 1 pixel on the
      // half-size screen.
      EXPECT_FALSE(rt.containsScreenPoint((e.center + e.size * 0.5f + glm::vec2(2.0f)) * s));
    }
  }
}

TEST(RectTransform, ChildFollowsParentScaleRotationAndPivot) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  RectTransform& panel = makeElement(f.world, "Panel", canvas.object(), rectAt({100, 0}, {400, 200}));
  panel.setPivot({0, 0});  // the pivot moves, the anchored position stays: the panel shifts
  panel.transform().setLocalScale({2, 2, 1});
  panel.transform().setLocalEulerAngles({0, 0, 90});
  // The anchor (1, 0) is the panel's bottom-right corner, 400 units along its bottom edge from the
  // pivot.
  RectTransform& child = makeElement(f.world, "Child", panel.object(), rectAt({0, 0}, {50, 50}, {1, 0}));
  // Panel pivot (its bottom-left) sits at screen centre + (100, 0); the child's centre is at panel
  // (400, 0), scaled by 2 and turned 90° anticlockwise: (0, 800) from the pivot.
  EXPECT_TRUE(near2(panel.screenPosition(), {640, 960}));
  EXPECT_TRUE(near2(child.screenCenter(), {640, 960 + 800}));
  EXPECT_TRUE(child.containsScreenPoint({640 + 40, 960 + 800}));  // 50 wide x2 = ±50 across
  EXPECT_FALSE(child.containsScreenPoint({640 + 60, 960 + 800}));
}

TEST(RectTransform, TransformEditsAreTakenOverAndSurviveResize) {
  UiFixture f;
  Canvas& canvas = makeCanvas(f.world, "Canvas");
  RectTransform& slot = makeElement(f.world, "Slot", canvas.object(), rectAt({0, -50}, {100, 100}, {0, 1}));
  f.frame();
  // Local positions are measured from the canvas centre, whereas this slot is anchored to the
  // top-left corner. Its local x is therefore -540 while its anchored x is 0.
  const glm::vec2 canvasHalf = canvas.size() * 0.5f;
  EXPECT_NEAR(slot.localX(), -canvasHalf.x, 1e-3f);
  EXPECT_NEAR(slot.transform().localPosition().x, -canvasHalf.x, 1e-3f);

  // Game code moving the Transform directly, as a horizontal slide does.
  slot.transform().setLocalPosition({-canvasHalf.x + 325, slot.transform().localPosition().y, 0});
  // The anchor lies at local x -540, so moving the Transform to -540 + 325 must read back as an
  // anchored x of 325, with y untouched.
  EXPECT_TRUE(near2(slot.anchoredPosition(), {325, -50}));
  slot.setLocalX(-canvasHalf.x - 325);
  EXPECT_TRUE(near2(slot.anchoredPosition(), {-325, -50}));

  // Screen position set in pixels (an effect placed over a HUD item).
  slot.setScreenPosition({540, 960});
  EXPECT_TRUE(near2(slot.screenPosition(), {540, 960}));
  // On this canvas world units are screen pixels, so both positions agree.
  EXPECT_TRUE(near2(glm::vec2(slot.worldPosition()), {540, 960}));

  // The screen shrinks: the anchored position stays, the pixels follow the anchor.
  const glm::vec2 anchored = slot.anchoredPosition();
  f.world.input().setScreenSize({540, 960});
  f.frame();
  EXPECT_TRUE(near2(slot.anchoredPosition(), anchored));
  // The canvas keeps its 1080x1920 units and the scale drops to 0.5. The slot was at anchored
  // (540, -960), so it now shows at ((0, 1920) + (540, -960)) * 0.5 = (270, 480).
  EXPECT_TRUE(near2(slot.screenPosition(), (glm::vec2(0, 1920) + anchored) * 0.5f));

  // Width through the rect, keeping anchors.
  slot.setWidth(250);
  EXPECT_NEAR(slot.width(), 250, 1e-3f);
  slot.stretch(10);
  // A margin of 10 on both sides takes 20 off either dimension: 1060x1900.
  EXPECT_TRUE(near2(slot.rect().size, canvas.size() - glm::vec2(20)));
}

// Builds its own world because the fixture offers no way to pass a UISystemDef, and this test
// supplies the camera's lens through a callback instead of a Camera component.
TEST(Canvas, CameraAttachedSitsAtPlaneDistanceAndFillsTheView) {
  UISystemDef def;
  def.cameraLens = [](const Object&) { return CameraLens{false, 60.0f, 5.0f}; };
  World world(WorldDef{1, true, {1080, 1920}});
  UISystem& ui = world.addSystem<UISystem>(world, def);
  Object& cam = world.createObject("Camera");
  cam.transform().setPosition({1, 2, 3});
  CanvasDef cd;
  cd.mode = CanvasMode::CameraAttached;
  cd.camera = &cam;
  cd.planeDistance = 0.1f;
  Canvas& canvas = makeCanvas(world, "Effects", cd);
  RectTransform& top = makeElement(world, "Top", canvas.object(), rectAt({0, 0}, {10, 10}, {0.5f, 1.0f}));
  // No frame is stepped in this test, so the layout is run by hand before the world position is
  // read.
  ui.layout();
  // Half the 60 degree field of view, at the plane's distance, gives the half height of the
  // visible slice: 0.1 * tan(30°), about 0.058. The element is anchored to the top edge, so it
  // sits that far above the camera, and 0.1 ahead of it along z.
  const float halfHeight = 0.1f * std::tan(glm::radians(30.0f));
  const glm::vec3 p = top.worldPosition();
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  EXPECT_NEAR(p.y, 2.0f + halfHeight, 1e-4f);
  EXPECT_NEAR(p.z, 3.1f, 1e-4f);
  // On screen it covers the same pixels an overlay would.
  EXPECT_TRUE(near2(top.screenPosition(), {540, 1920}));
}

}  // namespace

#include "platform/render/Camera.h"

namespace {

TEST(Canvas, CameraAttachedElementsProjectBackToTheirPixels) {
  for (bool ortho : {false, true}) {
    // Half the reference size, so the canvas scale is 0.5 and a mix-up of canvas units and pixels
    // would show.
    UiFixture f{glm::vec2(540, 960)};
    Object& camObject = f.world.createObject("Cam");
    camObject.transform().setPosition({2, 1, -4});
    // Turned about all three axes, so that the canvas has to follow the camera's full orientation
    // and not just its position.
    camObject.transform().setEulerAngles({20, -35, 10});
    Camera& cam = camObject.addComponent<Camera>();
    cam.setFieldOfView(50.0f);
    cam.setOrthographic(ortho);
    cam.setOrthographicSize(3.0f);
    Canvas& canvas = makeCanvas(
        f.world, "Fx",
        CanvasDef{.mode = CanvasMode::CameraAttached, .planeDistance = 0.5f, .camera = &camObject});
    RectTransform& corner =
        makeElement(f.world, "Corner", canvas.object(), rectAt({120, 80}, {50, 50}, {0, 0}));
    RectTransform& centre = makeElement(f.world, "Centre", canvas.object(), rectAt({0, 0}, {50, 50}));
    f.frame();
    for (RectTransform* rt : {&corner, &centre}) {
      // The round trip goes from layout to world and back through the camera's own projection. The
      // depth it returns must be the plane distance, in both projections.
      const glm::vec3 s = cam.worldToScreenPoint(rt->worldPosition());
      EXPECT_TRUE(near2(glm::vec2(s), rt->screenPosition(), 0.05f))
          << rt->object().name() << (ortho ? " ortho" : "");
      EXPECT_NEAR(s.z, 0.5f, 1e-4f);
    }
  }
}

}  // namespace
