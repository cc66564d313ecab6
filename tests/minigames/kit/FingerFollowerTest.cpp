// Finger followers: the grab offset and per-axis bounds, which axes follow, where the depth comes from,
// presses anywhere or on the tool, the three ways back, and play pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitScene.h"
#include "minigames/kit/FingerFollower.h"
#include "platform/runtime/Transform.h"

using namespace kit_test;

namespace {

// A layer of its own, so that a press meant for the tool can be told from one on anything else.
constexpr int kToolLayer = 9;

// The callbacks keep the address of this struct to write to its log, so a Tool is built in place
// and must not be moved or copied.
struct Tool {
  KitScene s;
  std::vector<std::string> log;
  Object* object = nullptr;
  FingerFollower* follower = nullptr;

  // A small tool on its layer at `at`, first active before any touch.
  explicit Tool(FingerFollowerDef def, glm::vec3 at = {0, 0, 0}, bool playing = true) : s(playing) {
    object = &s.box("tool", at, kToolLayer, {0.4f, 0.4f, 0.4f});
    def.onPressed = [this](FingerFollower&) { log.push_back("pressed"); };
    def.onReleased = [this](FingerFollower&) { log.push_back("released"); };
    def.onReturned = [this](FingerFollower&) { log.push_back("returned"); };
    follower = &object->addComponent<FingerFollower>(std::move(def));
    // The tool becomes active here, at its starting place. Depths taken at the start are measured
    // now, which matters to tests that move it afterwards.
    s.step();
  }
  glm::vec3 at() const { return object->transform().position(); }
};

// The tolerance of a millimetre absorbs the rounding of the way to the screen and back.
void expectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

}  // namespace

TEST(FingerFollower, KeepsTheGrabOffsetWithinItsBounds) {
  // A crosshair: finger down 0.2 left of and 0.1 below it, moved about; bounds x [-1, 1], y [-0.5, 0.8].
  Tool t({.xRange = glm::vec2(-1, 1), .yRange = glm::vec2(-0.5f, 0.8f)});
  // The tool is 0.2 right of and 0.1 above the finger, and that offset is added to each later
  // finger point before the bounds apply.
  t.s.touch(TouchPhase::Began, {-0.2f, -0.1f, 0});
  struct Move {
    glm::vec3 finger, tool;
  } moves[] = {
      {{0.3f, 0.2f, 0}, {0.5f, 0.3f, 0}},
      {{4.0f, 4.0f, 0}, {1.0f, 0.8f, 0}},
      {{-4.0f, -4.0f, 0}, {-1.0f, -0.5f, 0}},
      {{0.0f, 0.0f, 0}, {0.2f, 0.1f, 0}},
  };
  // At (4, 4) the tool stops at (1, 0.8); back at (0, 0) it stands at (0.2, 0.1) again. Clamping
  // limits the result only and leaves the offset as it was.
  for (const Move& m : moves) {
    t.s.touch(TouchPhase::Moved, m.finger);
    expectNear(t.at(), m.tool, "finger at x " + std::to_string(m.finger.x));
  }
  t.s.touch(TouchPhase::Ended, {0, 0, 0});
  expectNear(t.at(), {0.2f, 0.1f, 0}, "stays where it was let go");
  // No return is reported, since a tool that stays where it is let go has not come back.
  EXPECT_EQ(t.log, (std::vector<std::string>{"pressed", "released"}));
}

TEST(FingerFollower, OnlyTheFollowedAxesMoveAndBoundsMayHoldTheFinger) {
  struct Case {
    const char* name;
    FingerFollowerDef def;
    // The car ignores the finger's y and stops at 0.6. Swapped bounds such as (2, -2) work as -2
    // to 2. With the finger clamped, the order shows: 3 is cut to 2, then the hold offset adds
    // 0.5.
    glm::vec3 tool;  // after the finger went from the tool's centre to (3, 3) at z 0
  } cases[] = {
      {"car: x only", {.followY = false, .xRange = glm::vec2(-0.6f, 0.6f)}, {0.6f, 0, 0}},
      {"both, bounded tool", {.xRange = glm::vec2(-2, 2), .yRange = glm::vec2(-2, 2)}, {2, 2, 0}},
      {"bounds typed the wrong way round",
       {.xRange = glm::vec2(2, -2), .yRange = glm::vec2(1, -1)},
       {2, 1, 0}},
      // held 0.5 to the side of a finger that stops at 2: the tool goes on to 2.5
      {"bounded finger",
       {.xRange = glm::vec2(-2, 2), .clampFinger = true, .holdOffset = {0.5f, 0, 0}},
       {2.5f, 3, 0}},
  };
  for (const Case& c : cases) {
    Tool t(c.def);
    // Pressed on the centre, so no grab offset enters the expected places.
    t.s.touch(TouchPhase::Began, {0, 0, 0});
    t.s.touch(TouchPhase::Moved, {3, 3, 0});
    expectNear(t.at(), c.tool, c.name);
  }
}

TEST(FingerFollower, TheCastDepthComesFromTheDef) {
  // The tool at x 3 sits √109 from the camera but 10 ahead of it; it is moved closer before the press.
  struct Case {
    FollowDepth depth;
    // That line rises 0.1 for each metre of depth, so y is a tenth of the depth used: √109 gives
    // 1.044, √34 gives 0.583 and 5 gives 0.5.
    float y;  // where a finger on the line of sight through (3, 1, 0) puts the tool
  } cases[] = {
      {FollowDepth::DistanceAtStart, std::sqrt(109.0f) / 10.0f},
      {FollowDepth::DistanceEachEvent, std::sqrt(9.0f + 25.0f) / 10.0f},
      {FollowDepth::ScreenDepthEachEvent, 0.5f},
  };
  for (const Case& c : cases) {
    Tool t({.depth = c.depth}, {3, 0, 0});
    // Tells the modes apart: a distance kept from the start still belongs to z 0, while the others
    // see the tool 5 ahead of the camera.
    t.object->transform().setPosition({3, 0, -5});  // after it first became active
    t.s.touch(TouchPhase::Began, {3, 0, -5});
    t.s.touch(TouchPhase::Moved, {3, 1, 0});
    EXPECT_NEAR(t.at().y, c.y, 1e-3f) << static_cast<int>(c.depth);
  }
}

TEST(FingerFollower, APressOnTheToolOwnsItEvenOffIt) {
  Tool t({.press = FollowerPress::OnObject,
          .pickLayers = 1u << kToolLayer,
          .depth = FollowDepth::ScreenDepthEachEvent},
         {1, 0, 0});
  t.s.touch(TouchPhase::Began, {-1, 0, 0});  // beside it
  // The finger is now over the tool, but only the place where a press began decides.
  t.s.touch(TouchPhase::Moved, {1, 0, 0});
  t.s.touch(TouchPhase::Moved, {2, 0, 0});
  t.s.touch(TouchPhase::Ended, {2, 0, 0});
  expectNear(t.at(), {1, 0, 0}, "a press beside the tool takes nothing, even sliding over it");
  EXPECT_TRUE(t.log.empty());

  // 0.1 right of the centre, which explains the final x: -2.5 - 0.1 = -2.6.
  t.s.touch(TouchPhase::Began, {1.1f, 0, 0});
  t.s.touch(TouchPhase::Moved, {-2, 0.5f, 0});  // far off the tool's old place
  // A resting finger must not be taken for a lift.
  t.s.touch(TouchPhase::Stationary, {-2, 0.5f, 0});
  t.s.touch(TouchPhase::Moved, {-2.5f, 0.5f, 0});
  expectNear(t.at(), {-2.6f, 0.5f, 0}, "followed all the way");
  EXPECT_TRUE(t.follower->held());

  // By default a press need not hit the tool. It began 4 away on both axes, so only its travel of
  // 0.5 counts.
  Tool anywhere({});
  anywhere.s.touch(TouchPhase::Began, {4, 4, 0});
  anywhere.s.touch(TouchPhase::Moved, {4.5f, 4, 0});
  expectNear(anywhere.at(), {0.5f, 0, 0}, "any press on the level steers it");
}

TEST(FingerFollower, LiftLeavesItJumpsItBackOrGlidesItHome) {
  const glm::quat held = eulerToQuat({0, -90, 0});
  struct Case {
    FollowerRelease release;
    // The return takes 0.2 s, 10 frames: after 5 the tool is still on its way, after 11 it has
    // arrived. The jump gets 0, as it must be home in the frame of the lift itself.
    int framesAfterLift;
    bool home;
    // The order differs on purpose: a jump is home before the release is reported, a glide only
    // afterwards.
    std::vector<std::string> log;
  } cases[] = {
      {FollowerRelease::Stay, 1, false, {"pressed", "released"}},
      {FollowerRelease::JumpBack, 0, true, {"pressed", "returned", "released"}},
      {FollowerRelease::GlideBack, 5, false, {"pressed", "released"}},
      {FollowerRelease::GlideBack, 11, true, {"pressed", "released", "returned"}},
  };
  for (const Case& c : cases) {
    Tool t({.pressRotation = held, .release = c.release, .returnSeconds = 0.2f}, {0, 0, 0});
    t.s.touch(TouchPhase::Began, {0, 0, 0});
    // The turn is complete with the press itself, before the finger moves.
    EXPECT_NEAR(angleBetween(t.object->transform().rotation(), held), 0.0f, 0.01f) << "turned in the hand";
    t.s.touch(TouchPhase::Moved, {1, 1, 0});
    t.s.touch(TouchPhase::Ended, {1, 1, 0});
    t.s.step(c.framesAfterLift);
    const std::string what =
        std::to_string(static_cast<int>(c.release)) + " after " + std::to_string(c.framesAfterLift);
    if (c.home) {
      EXPECT_EQ(t.at(), glm::vec3(0)) << what;
      // Going home undoes the turn in the hand too, not only the travel.
      EXPECT_NEAR(angleBetween(t.object->transform().rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.01f) << what;
    } else {
      // Far enough from 0 to hold both for a tool left at 1 and for one half way home.
      EXPECT_GT(t.at().x, 0.1f) << what;
    }
    EXPECT_EQ(t.log, c.log) << what;
  }

  Tool t({.release = FollowerRelease::GlideBack});
  t.s.touch(TouchPhase::Began, {0, 0, 0});
  t.s.touch(TouchPhase::Moved, {1, 0, 0});
  t.s.touch(TouchPhase::Ended, {1, 0, 0});
  t.s.step(3);
  const float caughtAt = t.at().x;
  t.s.touch(TouchPhase::Began, {caughtAt, 0, 0});
  // Time in which an uncaught glide would carry the tool on; with the finger resting, it must not
  // move at all.
  t.s.step(20);
  EXPECT_NEAR(t.at().x, caughtAt, 1e-4f) << "caught on its way home";
}

TEST(FingerFollower, PausesHoldItAndToolsForAnyTimeWorkOutsidePlay) {
  Tool t({.release = FollowerRelease::JumpBack});
  t.s.pause();
  t.s.touch(TouchPhase::Began, {0, 0, 0});
  t.s.touch(TouchPhase::Moved, {1, 0, 0});
  EXPECT_TRUE(t.log.empty()) << "no press outside play";
  // Ends the ignored press, so that the next Began is a new one and not a second finger down.
  t.s.touch(TouchPhase::Ended, {1, 0, 0});

  t.s.play();
  t.s.touch(TouchPhase::Began, {0, 0, 0});
  t.s.touch(TouchPhase::Moved, {0.5f, 0, 0});
  t.s.pause();
  t.s.touch(TouchPhase::Moved, {2, 0, 0});
  // The move to 2 came during the pause and is ignored; the tool keeps the place it had when play
  // stopped.
  EXPECT_NEAR(t.at().x, 0.5f, 1e-4f);
  // A cancel counts as a lift, and the jump home happens although the scene is still paused.
  t.s.touch(TouchPhase::Canceled, {2, 0, 0});
  EXPECT_EQ(t.at(), glm::vec3(0)) << "the lift is honoured while paused";

  // This scene has not been playing at any time, so neither the press nor the move may depend on
  // it.
  Tool detector({.whilePlayingOnly = false}, {0, 0, 0}, /*playing=*/false);
  detector.s.touch(TouchPhase::Began, {0, 0, 0});
  detector.s.touch(TouchPhase::Moved, {0, 0.5f, 0});
  EXPECT_NEAR(detector.at().y, 0.5f, 1e-4f);
}
