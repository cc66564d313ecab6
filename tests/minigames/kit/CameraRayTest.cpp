// Picking through the camera: layers, length, children, and screen points put back at a depth.
#include <gtest/gtest.h>

#include "KitScene.h"
#include "minigames/kit/CameraRay.h"

using namespace kit_test;

namespace {

// Carries nothing: it only gives the component lookup a type to search for.
class Marker : public Component {
  PRECINCT_COMPONENT(Marker)
};

}  // namespace

TEST(CameraRay, PicksTheNearestColliderOnTheMaskWithinTheLength) {
  KitScene s;
  s.box("near", {0, 0, 0}, 3);  // front face 9.5 from the camera
  s.box("far", {0, 0, 5}, 4);
  s.box("aside", {3, 0, 0}, 3);
  const glm::vec2 centre = s.screen({0, 0, 0});
  // The length counts from the near plane and not from the camera itself, so the lengths below
  // subtract it from the distance to a face.
  const float nearPlane = s.camera->nearClipPlane();

  struct Case {
    uint32_t mask;
    float length;
    const char* hit;  // nullptr: nothing
  } cases[] = {
      {~0u, kPickLength, "near"},
      {1u << 4, kPickLength, "far"},
      {1u << 7, kPickLength, nullptr},
      {~0u, 9.5f - nearPlane - 0.01f, nullptr},  // stops just short of the face
      {~0u, 9.5f - nearPlane + 0.01f, "near"},
      {1u << 4, 14.5f - nearPlane - 0.01f, nullptr},
  };
  // The mask alone can reveal a box behind another: on layer 4 the ray passes through "near" and
  // finds "far", whose face is 14.5 away.
  for (const Case& c : cases) {
    const CameraPick hit = pick(s.world, *s.camera, centre, c.mask, c.length);
    ASSERT_EQ(static_cast<bool>(hit), c.hit != nullptr) << "mask " << c.mask << " length " << c.length;
    // An empty pick has no object to ask for a name.
    if (!hit) continue;
    EXPECT_EQ(hit.object->name(), c.hit);
    EXPECT_NE(hit.collider, nullptr);
  }
  // Aimed at a point on the front face of the box, so the hit must give that point back. "near"
  // shares the layer but is not on this line.
  const CameraPick side = pick(s.world, *s.camera, s.screen({3, 0.2f, -0.5f}), 1u << 3);
  ASSERT_TRUE(side);
  EXPECT_EQ(side.object->name(), "aside");
  EXPECT_NEAR(side.point.z, -0.5f, 1e-3f);
  EXPECT_NEAR(side.point.x, 3.0f, 1e-3f);
}

// The collider sits on the child and the component on its parent, so the lookup has to climb from
// what the ray hit.
TEST(CameraRay, ComponentOfAPickedChildIsFoundOnItsParent) {
  KitScene s;
  Object& bottle = s.world.createObject("bottle");
  Marker& marker = bottle.addComponent<Marker>();
  Object& mesh = s.box("mesh", {1, 1, 0}, 2);
  mesh.setParent(&bottle);
  s.box("table", {-1, 1, 0}, 2);
  EXPECT_EQ(pickComponent<Marker>(s.world, *s.camera, s.screen({1, 1, 0}), 1u << 2), &marker);
  // The table is hit and has no Marker on it or above it, so the result is null, just as for a
  // miss.
  EXPECT_EQ(pickComponent<Marker>(s.world, *s.camera, s.screen({-1, 1, 0}), 1u << 2), nullptr)
      << "a hit without the component";
  EXPECT_EQ(pickComponent<Marker>(s.world, *s.camera, s.screen({5, 5, 0}), ~0u), nullptr) << "a miss";
  EXPECT_TRUE(isSelfOrChild(mesh, bottle));
  // The relation runs one way: a parent is not a child of its own child.
  EXPECT_FALSE(isSelfOrChild(bottle, mesh));
}

// A bare world instead of the kit's scene, with no physics set up. The pick must come back empty
// instead of failing.
TEST(CameraRay, NothingWithoutPhysics) {
  World world;
  Object& cam = world.createObject("Camera");
  Camera& camera = cam.addComponent<Camera>();
  EXPECT_FALSE(pick(world, camera, {540, 960}, ~0u));
}

TEST(CameraRay, ScreenPointsGoBackToTheWorldAtTheirDepth) {
  KitScene s;
  // With the camera tilted, depth along its view no longer equals the difference in world z, so
  // mixing the two up would show.
  s.camera->transform().setEulerAngles({20, -15, 0});  // looking down and to the side
  // Sight lines spread from a point in perspective and run parallel in orthographic view, so the
  // way back differs and both are tried.
  for (bool ortho : {false, true}) {
    s.camera->setOrthographic(ortho);
    for (const glm::vec3 p : {glm::vec3{0, 0, 0}, glm::vec3{1.5f, -2, 4}, glm::vec3{-3, 1, 12}}) {
      const glm::vec3 screenPoint = s.camera->worldToScreenPoint(p);
      EXPECT_NEAR(screenDepth(*s.camera, p), screenPoint.z, 1e-4f);
      // The same depth goes back in, since a screen point alone only names a line and not a place
      // on it.
      const glm::vec3 back = screenToWorld(*s.camera, glm::vec2(screenPoint), screenPoint.z);
      EXPECT_NEAR(back.x, p.x, 1e-3f) << "ortho " << ortho;
      EXPECT_NEAR(back.y, p.y, 1e-3f) << "ortho " << ortho;
      EXPECT_NEAR(back.z, p.z, 1e-3f) << "ortho " << ortho;
    }
  }
  // The straight distance, which the tilt does not change: 3 up and 4 ahead of the camera at z -10
  // give 5.
  EXPECT_NEAR(distanceFromCamera(*s.camera, {0, 3, -6}), 5.0f, 1e-5f);
}
