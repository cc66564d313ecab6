// Camera pans: timed pans with riders, a pan that replaces another, drag steps, bounds, centring and
// moving to a position.
#include <gtest/gtest.h>

#include <vector>

#include "KitScene.h"
#include "minigames/kit/CameraPan.h"
#include "platform/runtime/Transform.h"

using namespace kit_test;

namespace {

// The pointers refer to things the scene owns. A routine writes `arrived` through its address, so
// a Rig must stay where it is once awaitStill was called.
struct Rig {
  KitScene s;
  Object* rig = nullptr;  // the camera's parent, turned and moved so local and world differ
  Object* plate = nullptr;
  CameraPan* pan = nullptr;
  bool arrived = false;

  // The order matters: the camera gets its parent before its local place, and the plate is added
  // to the riders before the definition is handed to the component. The last step lets the
  // component start before a test uses it.
  explicit Rig(CameraPanDef def = {}) {
    rig = &s.world.createObject("rig");
    rig->transform().setPosition({0, 1, 0});
    Object& cam = s.camera->object();
    cam.setParent(rig, false);
    cam.transform().setLocalPosition({0, 0, -10});
    plate = &s.world.createObject("plate", rig);
    // Half a metre to the side of the camera, a gap the tests expect to stay the same. Its y of -1
    // cancels the rig's 1, so the plate lies at world height 0.
    plate->transform().setLocalPosition({0.5f, -1, 0});
    def.riders.push_back(plate);
    pan = &cam.addComponent<CameraPan>(def);
    s.step();
  }
  float camX() const { return pan->transform().localPosition().x; }
  float plateX() const { return plate->transform().localPosition().x; }

  // Static with plain pointers, as a coroutine holds its parameters across waits but not what they
  // point to. Both the pan and the flag must outlive the wait.
  static Routine waitThenFlag(CameraPan* pan, bool* flag) {
    co_await pan->untilStill();
    *flag = true;
  }
  void awaitStill() { s.host->startRoutine(waitThenFlag(pan, &arrived)); }
};

}  // namespace

TEST(CameraPan, PansItsLocalXWithItsRidersAndArrivesExactly) {
  Rig r;
  r.pan->panToLocalX(1.2f, 0.75f);
  r.awaitStill();
  EXPECT_TRUE(r.pan->panning());
  r.s.stepSeconds(0.28f);  // with the frame it began on, 0.3 s
  // An even pan: 0.3 of 0.75 s is 0.4 of the way, so x is 0.48.
  EXPECT_NEAR(r.camX(), 1.2f * 0.4f, 1e-4f);
  EXPECT_NEAR(r.plateX() - r.camX(), 0.5f, 1e-5f) << "the plate rides along";
  EXPECT_FALSE(r.arrived);
  // Together with the first stretch this passes 0.75 s, so the pan has ended and its waiter has
  // had a frame to run.
  r.s.stepSeconds(0.48f);
  EXPECT_EQ(r.camX(), 1.2f);
  EXPECT_NEAR(r.plateX(), 1.7f, 1e-5f);
  EXPECT_EQ(r.pan->transform().localPosition().z, -10.0f) << "only x moves";
  EXPECT_TRUE(r.arrived);
  EXPECT_FALSE(r.pan->panning());
}

TEST(CameraPan, ALaterPanTakesOverFromWhereTheCameraStands) {
  Rig r;
  r.pan->panToLocalX(1.0f, 1.0f);
  r.awaitStill();
  r.s.stepSeconds(0.5f);
  const float turnedAt = r.camX();
  // Makes sure the first pan had really got under way; otherwise there would be nothing to take
  // over from.
  ASSERT_GT(turnedAt, 0.4f);
  r.pan->panToLocalX(-1.0f, 0.5f);
  float last = turnedAt;
  for (int i = 0; i < 40; ++i) {
    r.s.step();
    // Each frame may only go left or stand still. Two pans writing at once would show up as a step
    // to the right.
    EXPECT_LE(r.camX(), last + 1e-6f) << "the first pan no longer pulls towards 1";
    EXPECT_NEAR(r.plateX() - r.camX(), 0.5f, 1e-5f) << "riders follow the change, never twice";
    last = r.camX();
    // By now 11 frames, 0.22 s of the second pan's 0.5 s, have passed.
    if (i == 10) {
      EXPECT_FALSE(r.arrived) << "the waiter of the first pan waits for the camera to be still";
    }
    // After 28 frames, 0.56 s, the second pan is over and the waiter is released, though it began
    // waiting during the first.
    if (i == 27) {
      EXPECT_TRUE(r.arrived);
    }
  }
  EXPECT_EQ(r.camX(), -1.0f);

  r.pan->panToLocalX(2.0f, 1.0f);
  r.s.stepSeconds(0.3f);
  const float dragFrom = r.camX();
  r.pan->panBy(-0.1f);  // a drag step takes over at once
  // Long enough for the replaced pan to have reached 2 if it were still running.
  r.s.stepSeconds(1.0f);
  EXPECT_NEAR(r.camX(), dragFrom - 0.1f, 1e-5f);
  EXPECT_FALSE(r.pan->panning());
}

TEST(CameraPan, BoundsHoldForPansAndDragsButNotForCentringUnlessAsked) {
  struct Case {
    bool clampCentring;
    float centreOn;  // world x
    // The rig stands at x 0, so the local bounds of -0.3 and 0.3 are the same numbers in the
    // world. Centring on 2 gives 2 unclamped and 0.3 clamped; -0.2 lies inside and is kept.
    float expectWorldX;
  } cases[] = {{false, 2.0f, 2.0f}, {true, 2.0f, 0.3f}, {true, -0.2f, -0.2f}};
  for (const Case& c : cases) {
    Rig r({.localXRange = glm::vec2(-0.3f, 0.3f), .clampCentring = c.clampCentring});
    r.pan->panToLocalX(1.0f, 0.2f);
    r.s.stepSeconds(0.3f);
    EXPECT_EQ(r.camX(), 0.3f);
    // Asks for 20 * -0.05 = -1 from 0.3, far past the lower bound.
    for (int i = 0; i < 20; ++i) r.pan->panBy(-0.05f);
    EXPECT_EQ(r.camX(), -0.3f);
    // Riders get the change the camera really made: 0.5 - 0.3 = 0.2. Passing on the requested
    // steps would have left the plate at -0.2.
    EXPECT_NEAR(r.plateX(), 0.2f, 1e-5f) << "riders stop at the bound too";

    const glm::vec3 before = r.pan->transform().position();
    r.pan->centreOnX(c.centreOn, 0.25f);
    r.s.stepSeconds(0.3f);
    EXPECT_NEAR(r.pan->transform().position().x, c.expectWorldX, 1e-5f) << c.clampCentring;
    // Compared exactly, as centring must leave height and depth alone.
    EXPECT_EQ(r.pan->transform().position().y, before.y);
    EXPECT_EQ(r.pan->transform().position().z, before.z);
  }
}

TEST(CameraPan, MovesToAPositionExactly) {
  Rig r;
  const glm::vec3 near{0.2f, 1.4f, -2.5f};
  r.pan->moveTo(near, 0.75f);
  r.s.stepSeconds(0.28f);  // with the frame it began on, 0.3 s
  const glm::vec3 mid = r.pan->transform().position();
  // From -10 to -2.5 is 7.5, and 0.4 of that puts the camera at -7.
  EXPECT_NEAR(mid.z, -10.0f + 7.5f * 0.4f, 1e-4f);
  r.s.stepSeconds(0.5f);
  // The target is a world position, although the camera hangs under a rig that stands 1 higher.
  EXPECT_EQ(r.pan->transform().position(), near);
  EXPECT_NEAR(r.plate->transform().position().z, 7.5f, 1e-4f) << "riders move by the same change";
}
