// Swipes: direction thresholds per axis mode, and which presses become swipes at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitScene.h"
#include "minigames/kit/SwipeDetector.h"

using namespace kit_test;

namespace {

// Checks the rule that turns a finger's travel into a direction, then a detector fed with touches.
// The first test calls swipeDirection() on a table of travels, axes and minimums. The second puts
// a detector on the host and logs its callbacks, so that one list shows which presses were taken
// and that a swipe is reported before its release. Directions become text through nameOf(), for
// readable failures and for that log.
const char* nameOf(SwipeDirection d) {
  switch (d) {
    case SwipeDirection::None:
      return "none";
    case SwipeDirection::Up:
      return "up";
    case SwipeDirection::Down:
      return "down";
    case SwipeDirection::Left:
      return "left";
    case SwipeDirection::Right:
      return "right";
  }
  return "?";
}

}  // namespace

TEST(SwipeDetector, DirectionByAxesAndThreshold) {
  struct Case {
    glm::vec2 delta;
    SwipeAxes axes;
    // Exclusive, and measured along the deciding axis, not the whole travel: {-60, 10} is about
    // 60.8 long, yet gives none at a minimum of 60.
    float minDistance;
    SwipeDirection expected;
  } cases[] = {
      // Only the height: the faintest rise or fall decides, however far sideways it went.
      {{0, 1}, SwipeAxes::Vertical, 0, SwipeDirection::Up},
      {{400, -0.5f}, SwipeAxes::Vertical, 0, SwipeDirection::Down},
      {{300, 0}, SwipeAxes::Vertical, 0, SwipeDirection::None},  // level
      {{0, 0}, SwipeAxes::Vertical, 0, SwipeDirection::None},    // a tap
      {{0, 40}, SwipeAxes::Vertical, 40, SwipeDirection::None},  // must go further than the threshold
      {{0, 41}, SwipeAxes::Vertical, 40, SwipeDirection::Up},
      {{0, -80}, SwipeAxes::Horizontal, 0, SwipeDirection::None},
      {{-2, 80}, SwipeAxes::Horizontal, 0, SwipeDirection::Left},
      // The longer travel decides.
      {{100, 99}, SwipeAxes::Both, 0, SwipeDirection::Right},
      {{-99, -100}, SwipeAxes::Both, 0, SwipeDirection::Down},
      {{-50, -50}, SwipeAxes::Both, 0, SwipeDirection::None},  // exactly diagonal
      {{-60, 10}, SwipeAxes::Both, 60, SwipeDirection::None},
      {{-61, 10}, SwipeAxes::Both, 60, SwipeDirection::Left},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(nameOf(swipeDirection(c.delta, c.axes, c.minDistance)), nameOf(c.expected))
        << c.delta.x << ", " << c.delta.y << " axes " << static_cast<int>(c.axes) << " min " << c.minDistance;
  }
}

TEST(SwipeDetector, ReportsLiftsOfPressesItTook) {
  KitScene s;
  std::vector<std::string> log;
  s.host->object().addComponent<SwipeDetector>(SwipeDetectorDef{
      .axes = SwipeAxes::Vertical,
      .onBegan = [&](glm::vec2) { log.push_back("began"); },
      .onSwipe = [&](const Swipe& w) { log.push_back(nameOf(w.direction)); },
      .onRelease = [&](const Swipe& w) { log.push_back("release " + std::to_string(int(w.delta().y))); }});
  s.step();
  auto press = [&](glm::vec2 from, glm::vec2 to, TouchPhase end = TouchPhase::Ended) {
    s.touchScreen(TouchPhase::Began, from);
    s.touchScreen(TouchPhase::Moved, (from + to) * 0.5f);
    s.touchScreen(end, to);
  };
  // Screen y grows upward, so 900 to 600 is a travel of -300 and a swipe down.
  press({500, 900}, {520, 600});
  // A press without travel is still released, but swipes nothing.
  press({500, 900}, {500, 900});
  EXPECT_EQ(log, (std::vector<std::string>{"began", "down", "release -300", "began", "release 0"}));

  log.clear();
  press({500, 900}, {500, 1200}, TouchPhase::Canceled);
  EXPECT_EQ(log, (std::vector<std::string>{"began"})) << "a cancel swipes nothing";

  log.clear();
  s.world.input().setOverUiQuery([](glm::vec2 p) { return p.y > 1500; });
  // Lifts at y 100, clear of the UI, and still reports nothing, since only the start at y 1600
  // decides.
  press({500, 1600}, {500, 100});
  EXPECT_TRUE(log.empty()) << "a press that began on the UI is the UI's";

  s.touchScreen(TouchPhase::Began, {500, 900});
  s.pause();
  // The press was taken, so its "began" is in the log, but this lift while paused adds neither a
  // swipe nor a release.
  s.touchScreen(TouchPhase::Ended, {500, 1200});
  s.play();
  press({500, 900}, {500, 950});
  EXPECT_EQ(log, (std::vector<std::string>{"began", "began", "up", "release 50"}))
      << "a lift outside play is dropped and the next press starts afresh";
}
