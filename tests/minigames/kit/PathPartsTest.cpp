// The path parts: a drawer that turns a press begun on its anchor into ground points, and a follower
// that drives through them and reports the end. A wall at z = 0 is the ground, seen straight on.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <vector>

#include "KitScene.h"
#include "minigames/kit/GroundPathDrawer.h"
#include "minigames/kit/PathFollower.h"
#include "platform/render/LineRenderer.h"
#include "platform/runtime/Transform.h"

using namespace kit_test;

namespace {

// Plays touches into a small scene to check a drawn path, then runs a follower over given points
// until it stops. DrawScene adds a ground wall, a car with a roof, a second car and a line to the
// kit scene and hands them to the drawer. Its drag() sends a press, moves and a lift, one frame
// each, and the tests read the line's points and the count of releases. The follower's test needs
// no touches: it compares time, end position and heading with a table.
constexpr int kGround = 8;
constexpr int kAnchors = 9;

struct DrawScene : KitScene {
  // Centred at z 0.5 and 1 deep, so its near face is the plane z = 0 that the drags aim at.
  Object& ground = box("Ground", {0, 0, 0.5f}, kGround, {20, 20, 1});
  Object& car = box("Car", {0, 0, -1}, kAnchors, {0.2f, 0.2f, 0.2f});
  Object& otherCar = box("OtherCar", {3, 0, -1}, kAnchors);
  // Covers y 0.1 to 0.5 where the car's own box ends at 0.1, so a press at y 0.45 meets only this
  // part.
  Object& roof = box("Roof", {0, 0.3f, -1}, kAnchors, {0.6f, 0.4f, 0.2f});  // a part of the car
  LineRenderer& line = world.createObject("Line").addComponent<LineRenderer>();
  int releases = 0;
  GroundPathDrawer* drawer = nullptr;

  explicit DrawScene(bool continueFromLastPoint = false) {
    roof.setParent(&car);
    drawer = &world.createObject("Drawer").addComponent<GroundPathDrawer>(
        GroundPathDrawerDef{.line = &line,
                            .groundLayers = 1u << kGround,
                            .anchorLayers = 1u << kAnchors,
                            .anchor = &car,
                            .continueFromLastPoint = continueFromLastPoint,
                            .onReleased = [this](GroundPathDrawer&) { ++releases; }});
    step();
  }
  // Down on `from`, through the ground points, up at the last one.
  void drag(const glm::vec3& from, const std::vector<glm::vec2>& points, TouchPhase end = TouchPhase::Ended) {
    touch(TouchPhase::Began, from);
    for (glm::vec2 p : points) touch(TouchPhase::Moved, {p.x, p.y, 0});
    // The lift repeats the last point, so it brings no new ground; with no points it lifts where
    // it pressed.
    touch(end, points.empty() ? from : glm::vec3(points.back(), 0));
  }
};

}  // namespace

TEST(GroundPathDrawer, APressBegunOnTheAnchorOrAPartOfItDrawsGroundPointsPastTheThreshold) {
  const struct {
    const char* name;
    glm::vec3 press;
    bool draws;
  } cases[] = {{"on the anchor", {0, 0, -1}, true},
               {"on a part of the anchor", {0, 0.45f, -1}, true},
               {"on another object of the layer", {3, 0, -1}, false},
               {"on the ground", {-3, -3, 0}, false}};
  for (const auto& c : cases) {
    DrawScene s;
    s.drag(c.press, {{1.0f, 0}, {1.05f, 0}, {1.08f, 0}, {1.3f, 0}, {1.38f, 0}});
    if (!c.draws) {
      EXPECT_EQ(s.line.positionCount(), 0) << c.name;
      EXPECT_EQ(s.releases, 0) << c.name;
      continue;
    }
    // The first point is the anchor's; 1.05 and 1.08 are within 0.1 of 1.0, 1.38 of 1.3.
    ASSERT_EQ(s.line.positionCount(), 3) << c.name;
    // Exact even for the press on the roof: the path starts at the anchor's position, not where
    // the finger hit.
    EXPECT_EQ(s.line.getPosition(0), s.car.transform().position()) << c.name;
    EXPECT_NEAR(s.line.getPosition(2).x, 1.3f, 1e-3f) << c.name;
    EXPECT_EQ(s.releases, 1) << c.name;
    EXPECT_FALSE(s.drawer->touchBegan()) << c.name;
  }
}

TEST(GroundPathDrawer, AContinuedPathStartsWhereTheLastEndedUntilItIsCleared) {
  for (bool continued : {false, true}) {
    DrawScene s(continued);
    s.drag({0, 0, -1}, {{1.0f, 0}, {2.0f, 0}});
    s.drag({0, 0, -1}, {{2.0f, 1.0f}});
    const glm::vec3 first = continued ? glm::vec3(2, 0, 0) : s.car.transform().position();
    EXPECT_LT(glm::distance(s.line.getPosition(0), first), 1e-4f) << continued;
    // Clearing must also forget the remembered end at (2, 1), or the continued drawer would start
    // the next path there and not at the car.
    s.drawer->clear();
    EXPECT_EQ(s.line.positionCount(), 0);
    s.drag({0, 0, -1}, {{1.0f, 0}});
    EXPECT_EQ(s.line.getPosition(0), s.car.transform().position()) << continued;
  }
}

TEST(GroundPathDrawer, NoPressIsTakenWhilePausedOrOffButAPressHeldIntoAPauseStillEnds) {
  DrawScene s;
  s.drawer->draw = false;
  s.drag({0, 0, -1}, {{1.0f, 0}});
  EXPECT_EQ(s.releases, 0);
  s.drawer->draw = true;
  s.pause();
  s.drag({0, 0, -1}, {{1.0f, 0}});
  EXPECT_EQ(s.releases, 0);
  s.play();
  s.touch(TouchPhase::Began, {0, 0, -1});
  s.touch(TouchPhase::Moved, {1.0f, 0, 0});
  s.pause();
  s.touch(TouchPhase::Moved, {2.0f, 0, 0});  // not drawn while paused
  s.touch(TouchPhase::Canceled, {2.0f, 0, 0});
  // The earlier presses gave no release, and a cancel counts as an end even while paused.
  EXPECT_EQ(s.releases, 1);
  EXPECT_EQ(s.line.positionCount(), 2);
}

TEST(PathFollower, DrivesThroughThePointsAtItsSpeedLandsOnTheLastAndReportsTheEndOnce) {
  const struct {
    const char* name;
    std::vector<glm::vec3> points;
    bool keepHeight;
    glm::vec3 end;  // where the object stands once the path is used up
    // Measured flat when the height is kept: the second path is 1 + 1 = 2 m, where counting its
    // 0.5 rise would give about 2.12 m and miss the time check.
    float length;   // metres driven
  } cases[] = {
      {"two segments", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, false, {1, 0, 1}, 2.0f},
      {"at its own height", {{0, 0, 0}, {0, 0.5f, 1}, {0, 0.5f, 2}}, true, {0, 0, 2}, 2.0f},
      {"one point", {{5, 0, 5}}, false, {0, 0, 0}, 0.0f},
      {"no point", {}, false, {0, 0, 0}, 0.0f},
  };
  for (const auto& c : cases) {
    KitScene s;
    Object& car = s.world.createObject("Car");
    int ends = 0;
    PathFollower& f = car.addComponent<PathFollower>(PathFollowerDef{
        .speed = 2.0f, .turnSpeed = 720.0f, .keepHeight = c.keepHeight, .onPathEnd = [&](PathFollower&) {
          ++ends;
        }});
    f.follow(c.points);
    // Capped below at 500 frames, or 10 s, so that a follower that never stops fails the checks
    // instead of hanging the run.
    int frames = 0;
    while (f.moving() && frames < 500) s.step(), ++frames;
    // A path of one point or none ends too, with one report and no driving.
    EXPECT_EQ(ends, 1) << c.name;
    EXPECT_LT(glm::distance(car.transform().position(), c.end), 1e-5f) << c.name;  // within the arrival
    // 2 m at 2 m/s is 1 s, or 50 frames, with two frames of slack either way.
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, c.length / 2.0f, 2.0f * kFrame) << c.name;
    // Headings stay flat on the ground, whatever the points' heights.
    const float pitch = quatToEuler(car.transform().rotation()).x;
    // A tiny tilt can read as nearly 360 degrees, so 359.9999 folds to 0.0001.
    EXPECT_NEAR(std::min(pitch, 360.0f - pitch), 0.0f, 1e-3f) << c.name;
  }
}
