// Tap to move once: the move's time and end, a press while it moves, the group that counts them and opens,
// the way back, and presses that are not the level's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitScene.h"
#include "minigames/kit/PressToMove.h"
#include "minigames/kit/PressToMoveGroup.h"
#include "platform/runtime/Transform.h"

using namespace kit_test;

namespace {

// Checks screws that move aside when pressed and the cover they hold, by playing touches and time
// and then reading positions and a log. Bench hangs n screws on one cover, points each at the
// cover's group and logs presses, finished moves and the opening, so a test can compare their
// order in one list. Its tap() presses and lifts where the screw stands now and takes two frames,
// which count towards the move's time. The last tests rewire Bench or do without it, to cover a
// moved child, late wiring and copied templates.
struct Bench {
  KitScene s;
  std::vector<std::string> log;
  Object* cover = nullptr;
  PressToMoveGroup* group = nullptr;
  std::vector<PressToMove*> screws;

  // A cover at the origin with `n` screws on its face, 0.5 apart.
  Bench(int n, PressToMoveGroupDef groupDef = {.moveBy = {0, -0.03f, 0}}, PressToMoveDef screwDef = {}) {
    cover = &s.world.createObject("cover");
    // Replaces whatever onAllDone the caller's definition held; the other group settings pass
    // through.
    groupDef.onAllDone = [this](PressToMoveGroup& g) { log.push_back("open " + std::to_string(g.done())); };
    group = &cover->addComponent<PressToMoveGroup>(groupDef);
    for (int i = 0; i < n; ++i) {
      Object& screw = s.box("screw" + std::to_string(i), {i * 0.5f, 0, -0.2f}, 0, {0.2f, 0.2f, 0.2f});
      screw.setParent(cover);
      PressToMoveDef def = screwDef;
      def.group = group;
      def.onPressed = [this](PressToMove& m) { log.push_back(m.object().name() + " pressed"); };
      def.onMoved = [this](PressToMove& m) { log.push_back(m.object().name() + " out"); };
      screws.push_back(&screw.addComponent<PressToMove>(def));
    }
    // box() synced each collider before its screw was given a parent, so sync once more before
    // touches are cast.
    s.physics.syncTransforms();
    s.step();
  }
  void tap(int i) {
    const glm::vec3 at = screws[i]->transform().position();
    s.touch(TouchPhase::Began, at);
    s.touch(TouchPhase::Ended, at);
  }
  glm::vec3 local(int i) const { return screws[i]->transform().localPosition(); }
};

}  // namespace

TEST(PressToMove, MovesByItsOffsetOverItsTimeAndEndsExactly) {
  struct Case {
    glm::vec3 moveBy;
    float seconds;
  } cases[] = {
      {{0, 0, -0.5f}, 0.5f},   // backs out far
      {{0, 0, -0.05f}, 0.5f},  // a short screw
      {{0.1f, 0, 0}, 0.2f},    // a quick sideways nudge
  };
  for (const Case& c : cases) {
    Bench b(1, {}, {.moveBy = c.moveBy, .seconds = c.seconds});
    const glm::vec3 rest = b.local(0);
    b.s.touch(TouchPhase::Began, b.screws[0]->transform().position());
    EXPECT_TRUE(b.screws[0]->pressed());
    b.s.step(4);  // with the frame of the press, five frames of the move
    // The speed is even: 0.5 m in 0.5 s gives 0.1 m after five frames of 0.02 s.
    EXPECT_NEAR(glm::length(b.local(0) - rest), glm::length(c.moveBy) * 5 * kFrame / c.seconds, 1e-4f);
    EXPECT_EQ(b.log, (std::vector<std::string>{"screw0 pressed"})) << "not out before its time";
    // For a 0.5 s move this is 0.42 s or 21 frames, 26 with the five before, one past the 25 the
    // move lasts.
    b.s.stepSeconds(c.seconds - 4 * kFrame);
    // Compared exactly, so the move has to end on its target with no rounding left from the steps.
    EXPECT_EQ(b.local(0), rest + c.moveBy);
    b.s.step();  // the tween's closing frame
    EXPECT_EQ(b.log, (std::vector<std::string>{"screw0 pressed", "screw0 out", "open 1"}));
  }
}

TEST(PressToMove, APressWhileMovingOrAfterDoesNothing) {
  // Two screws, so that one out leaves the group closed and the log free of an opening.
  Bench b(2, {.moveBy = {0, -0.03f, 0}});
  const glm::vec3 rest = b.local(0);
  b.tap(0);
  b.tap(0);  // still moving
  b.s.stepSeconds(0.6f);
  b.tap(0);  // out already
  b.s.stepSeconds(0.6f);
  EXPECT_EQ(b.local(0), rest + glm::vec3(0, 0, -0.05f)) << "moved once";
  EXPECT_EQ(b.log, (std::vector<std::string>{"screw0 pressed", "screw0 out"}));
  EXPECT_EQ(b.group->done(), 1);
  // A direct call is refused as well, and says so by returning false.
  EXPECT_FALSE(b.screws[0]->press());
}

TEST(PressToMove, TheGroupOpensWhenItsCountIsOutAndOnlyOnce) {
  struct Case {
    // A count of 0 asks for all the screws. With 5 screws and a count of 4 the cover opens while
    // one is still in, and tapping that one later must not open it again.
    int screws, count;
    int opensAfter;  // screws tapped when the cover opens
  } cases[] = {{4, 0, 4}, {5, 4, 4}, {1, 0, 1}};
  for (const Case& c : cases) {
    Bench b(c.screws, {.count = c.count, .moveBy = {0, -0.03f, 0}});
    for (int i = 0; i < c.screws; ++i) {
      b.tap(i);
      if (i + 1 == c.opensAfter) {
        EXPECT_FALSE(b.group->opened()) << "the last screw must be out first";
        // The tap's two frames and these 20 make 0.44 s, short of the screw's move; the next 10
        // reach 0.64 s, when the screw is out and the cover's slide is under way.
        b.s.stepSeconds(0.4f);
        EXPECT_FALSE(b.group->opened()) << "the last screw must be out first";
        EXPECT_EQ(b.cover->transform().localPosition(), glm::vec3(0));
        b.s.stepSeconds(0.2f);
        EXPECT_TRUE(b.group->opened());
        EXPECT_GT(b.cover->transform().localPosition().y, -0.03f) << "the slide has only begun";
        b.s.stepSeconds(0.5f);
        EXPECT_EQ(b.cover->transform().localPosition(), glm::vec3(0, -0.03f, 0));
      } else {
        b.s.stepSeconds(0.6f);
      }
    }
    // Leaves time for a second slide to show, had the fifth screw started one.
    b.s.stepSeconds(1.0f);
    int opens = 0;
    for (const std::string& line : b.log) opens += line.rfind("open", 0) == 0;
    EXPECT_EQ(opens, 1) << c.screws << " screws, count " << c.count;
    EXPECT_EQ(b.cover->transform().localPosition(), glm::vec3(0, -0.03f, 0)) << "slid once";
  }
}

TEST(PressToMove, MovingBackClosesTheGroupThenReturnsEveryScrew) {
  Bench b(2, {.moveBy = {-0.03f, 0, 0}});
  const glm::vec3 rest0 = b.local(0), rest1 = b.local(1);
  b.tap(0);
  b.tap(1);
  b.s.stepSeconds(1.2f);
  ASSERT_TRUE(b.group->opened());
  // moveBack() is a routine and needs an owner to run it, here the scene's host. It goes in order:
  // the cover first, then the screws.
  b.s.host->startRoutine(b.group->moveBack());
  b.s.stepSeconds(0.5f);
  EXPECT_EQ(b.cover->transform().localPosition(), glm::vec3(0));
  // Positions are relative to the cover, so the cover's own way back does not change them.
  EXPECT_NE(b.local(0), rest0) << "screws go back after the cover";
  b.s.stepSeconds(0.6f);
  EXPECT_EQ(b.local(0), rest0);
  EXPECT_EQ(b.local(1), rest1);
  EXPECT_TRUE(b.screws[0]->pressed()) << "a returned screw does not unscrew again";
}

TEST(PressToMove, PressesOnTheUiOrOutsidePlayWhenAskedAreIgnored) {
  {
    Bench b(1);
    b.s.world.input().setOverUiQuery([](glm::vec2) { return true; });
    b.tap(0);
    EXPECT_FALSE(b.screws[0]->pressed()) << "the UI above owns that press";
  }
  for (bool whilePlayingOnly : {false, true}) {
    Bench b(1, {}, {.whilePlayingOnly = whilePlayingOnly});
    b.s.pause();
    b.tap(0);
    EXPECT_EQ(b.screws[0]->pressed(), !whilePlayingOnly);
  }
  {
    Bench b(2);
    b.s.touch(TouchPhase::Began, {5, 5, 0});  // beside every screw
    EXPECT_FALSE(b.screws[0]->pressed());
    EXPECT_FALSE(b.screws[1]->pressed());
  }
}

TEST(PressToMove, APressOnAButtonMovesItsCap) {
  KitScene s;
  Object& button = s.box("button", {0, 0, 0}, 0, {0.3f, 0.3f, 0.3f});
  Object& cap = s.world.createObject("cap", &button);
  cap.transform().setLocalPosition({0, 0, -0.1f});
  PressToMove& press = button.addComponent<PressToMove>(
      PressToMoveDef{.moveBy = {0, 0, 0.08f}, .seconds = 0.25f, .movedObject = &cap});
  s.step();
  s.touch(TouchPhase::Began, {0, 0, 0});
  s.stepSeconds(0.3f);
  // The cap rests at -0.1 and moves by 0.08, which leaves it at -0.02 in the button's space.
  EXPECT_NEAR(cap.transform().localPosition().z, -0.02f, 1e-6f);
  EXPECT_EQ(button.transform().position(), glm::vec3(0)) << "the collider stays where it is pressed";
  // The rest position is that of the moved cap, not of the button that takes the press.
  EXPECT_EQ(press.restPosition(), glm::vec3(0, 0, -0.1f));
}

TEST(PressToMove, AGroupWiredLateStillWaitsForAllItsScrews) {
  Bench b(3);
  for (PressToMove* screw : b.screws) screw->def.group = nullptr;
  b.s.step();
  for (PressToMove* screw : b.screws) screw->def.group = b.group;  // the level wires them after first active
  b.tap(0);
  b.s.stepSeconds(0.6f);
  EXPECT_FALSE(b.group->opened()) << "one of three is out";
  // No count was given, so the need comes from the screws: three, though only one has moved.
  EXPECT_EQ(b.group->needed(), 3);
  b.tap(1);
  b.tap(2);
  b.s.stepSeconds(0.6f);
  EXPECT_TRUE(b.group->opened());
}

TEST(PressToMove, ACopyOfATemplateCountsInTheCopysOwnGroup) {
  KitScene s;
  Object& original = s.world.createObject("Template");
  Object& cover = s.world.createObject("Cover", &original);
  PressToMoveGroup& group = cover.addComponent<PressToMoveGroup>();
  Object& screw = s.world.createObject("Screw", &original);
  screw.addComponent<PressToMove>(PressToMoveDef{.group = &group});
  // The screw's group reference points inside the copied tree, so the copy has to point at its own
  // cover; left as it was, the new screw would count in the template's group.
  Object& copy = s.world.instantiate(original);
  PressToMove* copied = copy.findChild("Screw")->getComponent<PressToMove>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->def.group.get(), copy.findChild("Cover")->getComponent<PressToMoveGroup>());
}
