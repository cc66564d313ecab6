// The showcase level played through its buttons, the way a finger works the gauges.
#include <string>

#include "ControlsFixture.h"
#include "controls/HoldBar.h"
#include "controls/HoldBar3D.h"
#include "controls/demo/ControlsShowcase.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/Label.h"

using namespace platform;
using namespace controls_test;

namespace {

// Plays the showcase level through touches alone, so the path from a finger through the UI buttons
// to the gauges is tested as a whole. SetUp adds physics and UI, loads the scene and steps 1.25 s
// so that the gauges are open before the first touch. A touch is queued and followed by one frame,
// so its effect can be checked as soon as the call returns.
struct ShowcaseTest : ::testing::Test {
  World world;
  void SetUp() override {
    log::setStderrEnabled(false);
    LevelManager::instance = {};
    world.addSystem<PhysicsSystem>();
    world.addSystem<UISystem>(world);
    world.scenes().registerScene(1, "ControlsShowcase", buildControlsShowcase);
    world.scenes().loadSceneNow(1);
    frames(40);  // every gauge open
  }
  void TearDown() override { LevelManager::instance = {}; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kDt);
  }
  // Canvas units from the centre of the 1080×1920 reference, which here is the screen itself.
  void touch(TouchPhase phase, glm::vec2 canvas) {
    // (-390, -840) becomes (150, 120) on the screen.
    world.input().pushTouch(0, phase, canvas + glm::vec2(540.0f, 960.0f));
    frames(1);
  }
};

TEST_F(ShowcaseTest, HoldButtonDrivesTheBarAndReleaseSendsItBack) {
  HoldBar* bar = world.findComponent<HoldBar>();
  ASSERT_NE(bar, nullptr);
  touch(TouchPhase::Began, {-390, -840});
  EXPECT_TRUE(bar->pressed);
  EXPECT_FALSE(bar->movingPointer) << "the first press ends the idle swing";
  // That is 625 units of travel, while the pointer needs at most 360 from the left end of its idle
  // swing at -60, so it must be resting on the limit.
  frames(400);  // 12.5 s at 50 a second
  EXPECT_EQ(bar->pointer->localX(), 300.0f);
  touch(TouchPhase::Ended, {-390, -840});
  EXPECT_FALSE(bar->pressed);
  frames(10);
  EXPECT_LT(bar->pointer->localX(), 300.0f);
}

TEST_F(ShowcaseTest, MeterButtonTurnsTheNeedleToItsLimit) {
  HoldBar3D* meter = world.findComponent<HoldBar3D>();
  ASSERT_NE(meter, nullptr);
  touch(TouchPhase::Began, {130, -840});
  frames(100);
  EXPECT_NEAR(zAngle(meter->pointer->transform().localRotation()), meter->holeRangeLimit, 1e-3f);
  EXPECT_EQ(meter->pointer->getComponent<Meter3DIndicator>()->CheckState(), ColorSelect::red);
  touch(TouchPhase::Ended, {130, -840});
  // 200 frames are 6.25 s, enough to turn from one limit right across to the other.
  frames(200);
  EXPECT_NEAR(zAngle(meter->pointer->transform().localRotation()), -meter->holeRangeLimit, 1e-3f);
}

TEST_F(ShowcaseTest, TapButtonShowsTheVerdict) {
  Object* verdict = world.find("TapVerdict");
  ASSERT_NE(verdict, nullptr);
  touch(TouchPhase::Began, {-130, -840});
  touch(TouchPhase::Ended, {-130, -840});
  // Which verdict appears depends on where the sweep is when the tap lands, so either is accepted,
  // but some other text means the tap was not answered.
  const std::string text = verdict->getComponent<Label>()->text();
  EXPECT_TRUE(text == "Nice!" || text == "Missed!") << text;
}

}  // namespace
