/*
 * Checks how a camera maps between world, viewport and screen positions. The parameterised test
 * builds a camera for each listed pose, projection and rect, then compares worldToScreenPoint with
 * the projection and view matrices and goes back through screenToWorldPoint and screenPointToRay.
 * The plain tests pin down what a round trip can't show: which way the axes run, the default field
 * of view, how the main camera is chosen, and what happens when the screen is resized.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

// euler is in degrees. rect is x, y, width and height as fractions of the screen, measured from
// the bottom-left corner.
struct CameraCase {
  const char* name;
  bool ortho;
  glm::vec3 position;
  glm::vec3 euler;
  glm::vec4 rect;
};

// Each test gets a new world. cam_ points at a component inside world_ and is valid only as long
// as that world lives.
class CameraConversions : public ::testing::TestWithParam<CameraCase> {
 protected:
  void SetUp() override {
    log::setStderrEnabled(false);
    // On this portrait screen the rect {0.5, 0.25, 0.5, 0.5} covers 540 by 960 pixels starting at
    // (540, 480).
    world_ = std::make_unique<World>(WorldDef{.screenSize = {1080, 1920}});
    Object& o = world_->createObject("cam");
    o.transform().setPosition(GetParam().position);
    o.transform().setEulerAngles(GetParam().euler);
    cam_ = &o.addComponent<Camera>();
    cam_->setOrthographic(GetParam().ortho);
    cam_->setRect(GetParam().rect);
  }
  std::unique_ptr<World> world_;
  Camera* cam_ = nullptr;
};

}  // namespace

TEST_P(CameraConversions, RoundTripsAndAgreesWithTheGlMatrices) {
  // Given in camera space with z above 0, so they stay in front of the camera whatever its pose,
  // and z is directly the expected depth.
  const glm::vec3 points[] = {{0, 0, 5}, {1.5f, -2, 8}, {-3, 1, 20}, {0.2f, 0.1f, 1}};
  const glm::mat4 viewProj = cam_->projectionMatrix() * cam_->viewMatrix();
  const Rect r = cam_->pixelRect();
  for (glm::vec3 local : points) {
    glm::vec3 p = cam_->transform().transformPoint(local);  // in front of the camera
    glm::vec3 s = cam_->worldToScreenPoint(p);
    EXPECT_NEAR(s.z, local.z, 1e-3f) << "z is the distance along forward";
    // Same pixel as the matrices the GPU uses.
    glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Normalised coordinates run from −1 to 1; halving and adding 0.5 gives 0 to 1 across the
    // rect. An x of 0 therefore lands at r.x + r.width / 2.
    EXPECT_NEAR(s.x, r.x + (ndc.x * 0.5f + 0.5f) * r.width, 0.05f);
    EXPECT_NEAR(s.y, r.y + (ndc.y * 0.5f + 0.5f) * r.height, 0.05f);
    // Strictly inside −1 to 1 means the point lies between the near and far planes in GL's depth
    // range.
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
    // Back to the world at that distance.
    glm::vec3 back = cam_->screenToWorldPoint(s);
    EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-3f);
    // The screen-point ray passes through the point.
    Ray ray = cam_->screenPointToRay(glm::vec2(s));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    glm::vec3 toP = p - ray.origin;
    // The length of toP along the ray. This holds only for a unit direction, which was checked
    // above. What remains after subtracting it is the distance from the point to the ray.
    float along = glm::dot(toP, ray.direction);
    EXPECT_GT(along, 0.0f);
    EXPECT_NEAR(glm::length(toP - ray.direction * along), 0.0f, 2e-3f);
    // Its origin is on the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - cam_->transform().position(), cam_->transform().forward()),
                cam_->nearClipPlane(), 1e-4f);
  }
  // Viewport (0, 0) on the near plane is the bottom-left corner of the rect.
  glm::vec3 corner = cam_->viewportToWorldPoint({0, 0, cam_->nearClipPlane()});
  glm::vec3 cs = cam_->worldToScreenPoint(corner);
  EXPECT_NEAR(cs.x, r.x, 0.05f);
  EXPECT_NEAR(cs.y, r.y, 0.05f);
}

// The turned cases catch axis or sign errors that an unrotated camera would hide, and the partial
// rects catch a forgotten offset. The names become part of the test names, so googletest needs
// them unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraConversions,
    ::testing::Values(CameraCase{"perspective", false, {0, 1, -10}, {0, 0, 0}, {0, 0, 1, 1}},
                      CameraCase{"perspectiveTurned", false, {3, 5, -2}, {30, -45, 10}, {0, 0, 1, 1}},
                      CameraCase{
                          "perspectiveSubViewport", false, {0, 0, 0}, {0, 90, 0}, {0.5f, 0.25f, 0.5f, 0.5f}},
                      CameraCase{"ortho", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
                      CameraCase{"orthoTurned", true, {2, 2, 2}, {45, 180, 0}, {0.1f, 0.1f, 0.8f, 0.6f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenAxesFollowTheLeftHandedWorld) {
  log::setStderrEnabled(false);
  World world(WorldDef{.screenSize = {1080, 1920}});
  Object& o = world.createObject("cam");
  Camera& cam = o.addComponent<Camera>();
  // Looking along +z from the origin: +x is right of centre, +y above it.
  glm::vec3 centre = cam.worldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
  EXPECT_GT(cam.worldToScreenPoint({1, 0, 10}).x, 540.0f);
  EXPECT_GT(cam.worldToScreenPoint({0, 1, 10}).y, 960.0f);
  EXPECT_LT(cam.worldToScreenPoint({0, 0, -10}).z, 0.0f);  // behind
  // The vertical field of view spans the screen height at distance 1.
  float tanHalf = std::tan(glm::radians(30.0f));
  EXPECT_NEAR(cam.worldToScreenPoint({0, tanHalf, 1}).y, 1920.0f, 0.05f);
  // Ortho size is half the view height.
  cam.setOrthographic(true);
  // A height of 4 is then the top edge at any distance, while z still reports the depth of 3.
  cam.setOrthographicSize(4);
  EXPECT_NEAR(cam.worldToScreenPoint({0, 4, 3}).y, 1920.0f, 1e-3f);
  EXPECT_NEAR(cam.worldToScreenPoint({0, 4, 3}).z, 3.0f, 1e-4f);
}

TEST(Camera, MainIsTheTaggedCamera) {
  log::setStderrEnabled(false);
  World world;
  EXPECT_EQ(Camera::main(world), nullptr);
  // An untagged camera made first shows that main goes by the tag and doesn't just take the first
  // camera.
  world.createObject("other").addComponent<Camera>();
  Object& tagged = world.createObject("main");
  tagged.setTag("MainCamera");
  Camera& cam = tagged.addComponent<Camera>();
  EXPECT_EQ(Camera::main(world), &cam);
}

TEST(Camera, ShapesStayRoundWhateverTheWindowShape) {
  log::setStderrEnabled(false);
  World world;
  Camera& cam = world.createObject("cam").addComponent<Camera>();
  const glm::vec2 sizes[] = {{540, 960}, {960, 540}, {1080, 1080}, {300, 1900}};
  for (bool ortho : {false, true}) {
    cam.setOrthographic(ortho);
    for (glm::vec2 s : sizes) {
      // The size changes after the camera exists, so the conversions must follow the current
      // screen size and not one remembered from creation.
      world.input().setScreenSize(s);
      glm::vec3 c = cam.worldToScreenPoint({0, 0, 10});
      // Pixels covered by one unit at distance 10, sideways here and upwards below. They are equal
      // only if the aspect ratio is taken from the current screen.
      float dx = cam.worldToScreenPoint({1, 0, 10}).x - c.x;
      float dy = cam.worldToScreenPoint({0, 1, 10}).y - c.y;
      EXPECT_NEAR(dx, dy, 1e-3f) << s.x << "x" << s.y;  // one unit is as wide as it is tall
      EXPECT_NEAR(c.x, s.x * 0.5f, 1e-3f);
    }
  }
}
