/*
 * Builds small scenes in a fresh world, renders one frame and compares averaged screen pixels with
 * expected colours. Probe points are given in world space and projected by the test's own camera,
 * so a check covers placement as well as colour. The fixture sets up the light so that faces
 * turned to the camera show their plain material colour. The tests cover depth, instanced
 * materials, clipping, several cameras and the order of blended sprites.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GlFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Gpu.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshGen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh3D.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

// Owns the world; rs_ and cam_ point into it and are valid only until TearDown resets it. The
// camera sits at z = -10 looking along +z, so smaller z is nearer.
class SceneGlTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // The base may have skipped the test, and its skip does not end this function; building a
    // rendering world would then go ahead anyway.
    if (IsSkipped()) return;
    log::setStderrEnabled(false);
    world_ = std::make_unique<World>(WorldDef{.headless = false, .screenSize = glm::vec2(size_)});
    rs_ = &world_->addSystem<RenderSystem>();
    Object& camObj = world_->createObject("camera");
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 0, -10});
    cam_ = &camObj.addComponent<Camera>();
    cam_->setBackgroundColor(palette::kBackground);
    // Light straight along the view so faces towards the camera show their full colour.
    rs_->settings().defaultLightDirection = {0, 0, 1};
    rs_->settings().defaultLightColor = glm::vec3(0.5f);
    rs_->settings().ambient = glm::vec3(0.5f);
  }
  void TearDown() override {
    // The world goes before the base fixture tears down, so its components are destroyed first.
    // After a skip the pointer is null and reset does nothing.
    world_.reset();
    GlTest::TearDown();
  }
  MeshRenderer& cube(glm::vec3 pos, std::shared_ptr<Material> mat, float size = 1.0f) {
    // One mesh serves all the cubes, so those that also share a material can be drawn together;
    // the draw call limit in the first test counts on this.
    static std::shared_ptr<Mesh> mesh = Mesh::create(meshgen::cube());
    Object& o = world_->createObject("cube");
    o.transform().setPosition(pos);
    o.transform().setLocalScale(glm::vec3(size));
    return o.addComponent<MeshRenderer>(mesh, std::move(mat));
  }
  // Averages a square of 2 * half pixels a side around the projected point. Only the screen
  // position is used, so whatever is in front at that pixel is what gets measured.
  glm::vec4 at(glm::vec3 world, int half = 3) {
    glm::vec3 s = cam_->worldToScreenPoint(world);
    return meanColor(static_cast<int>(s.x) - half, static_cast<int>(s.y) - half, half * 2, half * 2);
  }
  void shoot(const char* name) {
    if (const char* out = std::getenv("PRECINCT_SHOT_DIR")) {
      captureScreenshot(std::string(out) + "/" + name, size_.x, size_.y);
    }
  }
  std::unique_ptr<World> world_;
  RenderSystem* rs_ = nullptr;
  Camera* cam_ = nullptr;
};

}  // namespace

TEST_F(SceneGlTest, MeshesSpritesLinesTextAndOverlayLandWhereTheCameraSaysTheyDo) {
  auto red = Material::create({.color = palette::kRed});
  auto green = Material::create({.color = palette::kGreen});
  cube({-1.5f, 2, 0}, red);
  cube({1.5f, 2, 0}, red);
  MeshRenderer& own = cube({0, 0, 0}, red);
  own.material().setColor(palette::kBlue);  // an instance: the shared red stays red
  cube({0, -2, 5}, green, 3.0f);            // behind and bigger: covered where the blue one is
  // A half-transparent sprite in front of the right cube.
  Object& spr = world_->createObject("sprite");
  spr.transform().setPosition({1.5f, 2, -1});
  spr.addComponent<SpriteRenderer>().setColor({1, 1, 1, 0.5f});
  // A yellow line across the bottom.
  auto& line = world_->createObject("line").addComponent<LineRenderer>();
  line.setPositions({{-3, -4.5f, 0}, {3, -4.5f, 0}});
  line.setWidth(0.4f);
  line.setColors(palette::kYellow, palette::kYellow);
  auto& label = world_->createObject("label").addComponent<TextMesh3D>("HELLO");
  label.transform().setPosition({0, 4, 0});
  label.setColor(palette::kInk);
  label.setCharacterSize(1.0f);
  rs_->addOverlay(0, [](Draw2D& d) {
    d.roundRect({.rect = {10, 10, 80, 40}, .color = palette::kNavy, .radius = 8});
  });

  world_->render();
  shoot("scene.png");

  const glm::vec4 kLitFull = glm::vec4(1.0f);  // ambient 0.5 + light 0.5 facing the camera
  EXPECT_TRUE(near(at({-1.5f, 2, -0.5f}), palette::kRed * kLitFull));
  EXPECT_TRUE(near(at({0, 0, -0.5f}), palette::kBlue));
  // The green cube has side 3 and is centred at z = 5, so its front face is at 3.5. It reaches
  // down to y = -3.5, well below the blue cube, and the probe at y = -2 sees it uncovered.
  EXPECT_TRUE(near(at({0, -2, 3.5f}) * 1.0f, palette::kGreen));
  EXPECT_EQ(red->color(), palette::kRed);
  // Sprite: half white over red.
  EXPECT_TRUE(near(at({1.5f, 2, -1}), (palette::kRed + glm::vec4(1.0f)) * 0.5f, 0.08f));
  // A half size of 1 keeps the sample to 2x2 pixels, so it stays within the thin line.
  EXPECT_TRUE(near(at({0, -4.5f, 0}, 1), palette::kYellow));
  EXPECT_TRUE(near(at({-2.5f, -1, 0}), palette::kBackground));
  EXPECT_TRUE(near(meanColor(20, 20, 10, 10), palette::kNavy));
  // The 24x24 block mixes glyphs with the gaps between them, so no exact colour can be expected,
  // only a drop in blue against the background.
  glm::vec4 text = at({0, 4, 0}, 12);
  EXPECT_LT(text.b, palette::kBackground.b - 0.1f) << "text darkens its area";
  // The opaque cubes share one instanced draw per material state, not one per cube.
  EXPECT_LE(rs_->lastFrameStats().drawCalls, 5);
  EXPECT_FALSE(gpu::checkErrors("scene test"));
}

TEST_F(SceneGlTest, ClipPlaneDiscardsTheSideItsNormalPointsTo) {
  auto mat = Material::create({.shader = MaterialShader::ClipPlane, .color = palette::kOrange});
  mat->setVector("_PlanePos", {0, 0, 0, 0});
  mat->setVector("_PlaneNormal", {1, 0, 0, 0});
  cube({0, 0, 0}, mat, 3.0f);
  world_->render();
  shoot("clip.png");
  // The cube spans -1.5 to 1.5 and the plane cuts it at x = 0. The probes lie on the front face at
  // z = -1.5, one on each side of the cut.
  EXPECT_TRUE(near(at({-1, 0, -1.5f}), palette::kOrange));
  EXPECT_TRUE(near(at({1, 0, -1.5f}), palette::kBackground)) << "the +x half is cut away";
}

TEST_F(SceneGlTest, CamerasDrawInDepthOrderIntoTheirViewports) {
  auto mat = Material::create({.shader = MaterialShader::Unlit, .color = palette::kPurple});
  cube({0, 0, 0}, mat, 2.0f);
  // A second camera on top, in the right half, clearing to dark.
  Object& o = world_->createObject("second");
  o.transform().setPosition({0, 0, -10});
  Camera& second = o.addComponent<Camera>();
  second.setDepth(1);
  // The rectangle is in fractions of the screen: it starts halfway across and takes the full
  // height.
  second.setRect({0.5f, 0, 0.5f, 1});
  second.setBackgroundColor(palette::kDark);
  // With nothing to draw, this camera only clears its rectangle, which hides the right half of the
  // cube drawn by the first camera.
  second.setCullingMask(0);  // sees nothing
  world_->render();
  shoot("cameras.png");
  EXPECT_TRUE(near(meanColor(size_.x / 4, size_.y / 4, 4, 4), palette::kBackground));
  EXPECT_TRUE(near(meanColor(size_.x * 3 / 4, size_.y / 2, 4, 4), palette::kDark));
  // Just left of the middle the cube must survive, which shows that the second clear stayed inside
  // its viewport.
  EXPECT_TRUE(near(meanColor(size_.x / 2 - 8, size_.y / 2, 4, 4), palette::kPurple));
}

TEST_F(SceneGlTest, BlendedThingsDrawBackToFrontWithinASortingOrder) {
  auto sprite = [&](glm::vec3 pos, glm::vec4 color, int order) {
    Object& o = world_->createObject("sprite");
    o.transform().setPosition(pos);
    o.transform().setLocalScale(glm::vec3(2.0f));
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.setColor(color);
    s.setSortingOrder(order);
  };
  const glm::vec4 blue{0, 0, 1, 0.6f}, red{1, 0, 0, 0.6f};
  // Drawing in creation order would put the far red sprite on top, so this pair passes only if
  // sorting by distance works.
  sprite({-1, 0, 0}, blue, 0);  // near, made first
  sprite({-1, 0, 3}, red, 0);   // far
  // A higher sorting order draws last even when it is behind.
  sprite({1, 0, 0}, blue, 0);
  sprite({1, 0, 3}, red, 1);
  world_->render();
  // Ordinary alpha blending over an opaque result. With alpha 0.6, blue over red over the
  // background gives 0.6 blue + 0.24 red + 0.16 background; swapping the order swaps the first two
  // weights, so the two results are easy to tell apart.
  auto over = [](glm::vec4 top, glm::vec4 under) {
    return glm::vec4(glm::vec3(top) * top.a + glm::vec3(under) * (1 - top.a), 1);
  };
  const glm::vec4 bg = palette::kBackground;
  EXPECT_TRUE(near(at({-1, 0, 0}), over(blue, over(red, bg))));
  EXPECT_TRUE(near(at({1, 0, 0}), over(red, over(blue, bg))));
}
