// Dragging on a plane: the snap window on both axes and the way home, who owns a press across frames,
// depths, clamps, the table plane, play pauses and physics bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitScene.h"
#include "minigames/kit/DragOnPlane.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"

using namespace kit_test;

namespace {

// Parts have a layer of their own, so a picking ray with this mask can't catch anything else in
// the scene.
constexpr int kPartLayer = 6;

// A part on the part layer at z 0, with its slot; every callback writes its name down.
struct Part {
  // Both pointers belong to the scene's world and are valid only while that scene lives.
  Object* object;
  DragOnPlane* drag;
};

// Replaces the pick mask and the four callbacks of the given definition; the rest is used as
// passed. The callbacks hold the log by reference and the name by copy.
Part part(KitScene& s, std::vector<std::string>& log, const std::string& name, glm::vec3 at,
          DragOnPlaneDef def) {
  Object& o = s.box(name, at, kPartLayer, {0.2f, 0.2f, 0.2f});
  def.pickLayers = 1u << kPartLayer;
  def.onPicked = [&log, name](DragOnPlane&) { log.push_back(name + " picked"); };
  def.onSnapped = [&log, name](DragOnPlane&) { log.push_back(name + " snapped"); };
  def.onReturned = [&log, name](DragOnPlane&) { log.push_back(name + " returned"); };
  def.onReleased = [&log, name](DragOnPlane&) { log.push_back(name + " released"); };
  DragOnPlane& d = o.addComponent<DragOnPlane>(std::move(def));
  // One frame for the component to become active before the first touch.
  s.step();
  return {&o, &d};
}

// Finger down on `from`, through `via`, up there; the depth of every point is the plane at z 0.
void drag(KitScene& s, glm::vec3 from, std::vector<glm::vec3> via) {
  s.touch(TouchPhase::Began, from);
  for (const glm::vec3& p : via) s.touch(TouchPhase::Moved, p);
  // With no points on the way, the finger lifts exactly where it went down and the part is not
  // moved at all.
  s.touch(TouchPhase::Ended, via.empty() ? from : via.back());
}

}  // namespace

// The window is a square and its edge is outside: 0.044 on both axes snaps although the straight
// distance is 0.062, while exactly 0.045 on one axis does not.
TEST(DragOnPlane, SnapsOnlyWithinTheToleranceOnBothAxesElseGoesHome) {
  // Pressed and let go where it lies, so the drop is exactly the offset from the slot at the origin.
  struct Case {
    float dx, dy, dz;
    bool snaps;
  } cases[] = {
      {0.044f, 0.044f, 0.0f, true}, {-0.044f, -0.03f, 0.0f, true}, {0.045f, 0.0f, 0.0f, false},
      {0.0f, 0.045f, 0.0f, false},  {0.0f, -0.046f, 0.0f, false},  {-0.045f, 0.044f, 0.0f, false},
      {0.01f, 0.01f, 3.0f, true},  // depth is never compared
  };
  for (const Case& c : cases) {
    KitScene s;
    std::vector<std::string> log;
    Object& slot = s.world.createObject("slot");
    slot.transform().setPosition({0, 0, 0.4f});
    const glm::vec3 dropAt{c.dx, c.dy, 0.4f + c.dz};
    Part p = part(s, log, "part", dropAt, {.snapTarget = &slot, .snapTolerance = 0.045f});
    const glm::vec3 home{-1, -1, 0};
    // Set by hand, as home would otherwise be the place where the part lies when pressed, and a
    // return could not be told from a part that stayed put.
    p.drag->setHome(home);
    drag(s, dropAt, {});
    const std::string where = "dx " + std::to_string(c.dx) + " dy " + std::to_string(c.dy);
    // Compared exactly: pressing without moving must not shift the part, and the drop position
    // must still show where it was let go after a snap or a return has moved it.
    EXPECT_EQ(p.drag->dropPosition(), dropAt) << where;
    EXPECT_EQ(p.object->transform().position(), c.snaps ? slot.transform().position() : home) << where;
    EXPECT_EQ(p.drag->snapped(), c.snaps);
    // Without a glide the outcome is reported first and the release last.
    EXPECT_EQ(log, (std::vector<std::string>{"part picked", c.snaps ? "part snapped" : "part returned",
                                             "part released"}))
        << where;

    // The lift is far outside the window. A snapped part must ignore this press, and a returned
    // part must still know the home set above and not take a new one.
    drag(s, p.object->transform().position(), {{0, 1, 0}});  // a second try
    EXPECT_EQ(p.object->transform().position(), c.snaps ? slot.transform().position() : home)
        << "a snapped part stays; a returned one comes home again";
  }
}

TEST(DragOnPlane, FollowsTheFingerOnItsPlaneIntoTheSlot) {
  KitScene s;
  std::vector<std::string> log;
  Object& slot = s.world.createObject("slot");
  slot.transform().setPosition({1, 1, 0.4f});
  Part p = part(s, log, "part", {-1, -1, 0},
                {.planeZ = 0.25f,
                 .keepGrabOffset = false,
                 .depth = DragDepth::Fixed,
                 .fixedDepth = 10.0f,
                 .snapTarget = &slot,
                 .snapTolerance = 0.045f});
  // The part is 0.2 wide, so a press 0.05 off its centre still hits it. Keeping the grab offset
  // would put it at x 0.55 and y 0.45 after the next move instead of 0.5.
  s.touch(TouchPhase::Began, {-1.05f, -0.95f, 0});  // off the centre: the centre jumps under the finger
  s.touch(TouchPhase::Moved, {0.5f, 0.5f, 0});
  EXPECT_NEAR(p.object->transform().position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(p.object->transform().position().y, 0.5f, 1e-4f);
  // The finger's point lies at z 0, 10 ahead of the camera; the plane overrides that z.
  EXPECT_EQ(p.object->transform().position().z, 0.25f) << "lifted to the plane while dragged";
  // 0.03 and 0.02 from the slot, both under the 0.045 allowed.
  s.touch(TouchPhase::Moved, {1.03f, 0.98f, 0});
  s.touch(TouchPhase::Ended, {1.03f, 0.98f, 0});
  // The snap takes over the slot's z of 0.4 as well, not only the two axes that were compared.
  EXPECT_EQ(p.object->transform().position(), slot.transform().position());
  // Still the place of the drop, although the part itself now sits in the slot at x 1.
  EXPECT_NEAR(p.drag->dropPosition().x, 1.03f, 1e-4f);
}

TEST(DragOnPlane, HomeIsWhereItRestedWhenPressed) {
  KitScene s;
  std::vector<std::string> log;
  Part p = part(s, log, "piece", {0, 0, 0}, {.depth = DragDepth::Fixed, .fixedDepth = 10.0f});
  p.object->transform().setPosition({1.5f, -1, 0});  // scattered after it first became active
  // The picking ray tests colliders, which have to be brought to the part's new place before the
  // press.
  s.physics.syncTransforms();
  // There is no snap target, so letting go counts as a miss and sends the part home. Had home been
  // noted when the part became active, it would end at the origin.
  drag(s, {1.5f, -1, 0}, {{0, 2, 0}});
  EXPECT_EQ(p.object->transform().position(), glm::vec3(1.5f, -1, 0));
}

TEST(DragOnPlane, ThePressOwnsThePartUntilItLifts) {
  KitScene s;
  std::vector<std::string> log;
  // Shared by both parts: each call copies it and fills in its own callbacks.
  const DragOnPlaneDef def{.depth = DragDepth::Fixed, .fixedDepth = 10.0f};
  Part a = part(s, log, "a", {-1, 0, 0}, def);
  Part b = part(s, log, "b", {1, 0, 0}, def);

  s.touch(TouchPhase::Began, {-1, 0, 0});
  // This would pick b if each event cast its own ray. Only the event that begins a press may
  // choose a part.
  s.touch(TouchPhase::Moved, {1, 0, 0});  // over b: b is not taken, a comes along
  s.touch(TouchPhase::Stationary, {1, 0, 0});
  s.touch(TouchPhase::Moved, {2, 1, 0});
  EXPECT_TRUE(a.drag->dragging());
  EXPECT_FALSE(b.drag->dragging());
  EXPECT_NEAR(a.object->transform().position().x, 2.0f, 1e-4f);
  EXPECT_EQ(b.object->transform().position(), glm::vec3(1, 0, 0));
  s.touch(TouchPhase::Ended, {2, 1, 0});
  // Nothing from b, though the finger passed right over it.
  EXPECT_EQ(log, (std::vector<std::string>{"a picked", "a returned", "a released"}));

  log.clear();
  drag(s, {0, 2, 0}, {{1, 0, 0}, {3, 0, 0}});  // began on nothing, slid onto b
  EXPECT_TRUE(log.empty()) << "a press is never taken by position after it began";
  EXPECT_EQ(b.object->transform().position(), glm::vec3(1, 0, 0));

  // Claims the whole screen for the UI, so even a press straight on b must be left alone.
  s.world.input().setOverUiQuery([](glm::vec2) { return true; });
  drag(s, {1, 0, 0}, {{2, 0, 0}});
  EXPECT_TRUE(log.empty()) << "a press that begins on the UI belongs to the UI";
  // Without a query, presses reach the level again; the next block depends on it.
  s.world.input().setOverUiQuery(nullptr);

  s.touch(TouchPhase::Began, {1, 0, 0});  // b now, then the finger vanishes without an end
  s.touch(TouchPhase::Moved, {1.5f, 0, 0});
  // Drops the touch without an Ended or Canceled event. The part can only notice in its next frame
  // that its finger is missing, hence the step.
  s.world.input().clear();
  s.step();
  EXPECT_FALSE(b.drag->dragging());
  EXPECT_EQ(b.object->transform().position(), glm::vec3(1, 0, 0)) << "a lost finger counts as a cancel";
}

TEST(DragOnPlane, DepthOfTheFingerPointFollowsTheDef) {
  // A part off the camera's axis: its straight distance (√109) exceeds its depth along forward (10).
  struct Case {
    DragDepth depth;
    // The finger's line of sight rises 1 over a depth of 10. A depth of 10 gives 1, √109 = 10.44
    // gives 1.044 and 5 gives 0.5.
    float y;  // where a finger 1 up from the part at z 0 puts it
  } cases[] = {
      {DragDepth::ScreenDepthAtPress, 1.0f},
      {DragDepth::DistanceAtPress, std::sqrt(109.0f) / 10.0f},
      {DragDepth::Fixed, 0.5f},  // half the depth: half the travel
  };
  for (const Case& c : cases) {
    KitScene s;
    std::vector<std::string> log;
    // Without the return the part stays at its drop, so its height can be read after the lift.
    Part p = part(s, log, "p", {3, 0, 0}, {.depth = c.depth, .fixedDepth = 5.0f, .returnOnMiss = false});
    drag(s, {3, 0, 0}, {{3, 1, 0}});
    EXPECT_NEAR(p.object->transform().position().y, c.y, 1e-3f) << static_cast<int>(c.depth);
    // Even with a fixed depth of 5, where the finger's point itself lies at z -5.
    EXPECT_EQ(p.object->transform().position().z, 0.0f) << "the plane keeps the z it had";
  }
}

// The finger's sideways travel becomes x and its upward travel becomes z, while the height of 1 is
// left alone. The depth of 10.6 is the jar's own: z 0.6 seen from -10.
TEST(DragOnPlane, TableDragMapsTheFingersHeightToDepthWithinItsBox) {
  KitScene s;
  std::vector<std::string> log;
  Part jar = part(s, log, "jar", {-3, 1, 0.6f},
                  {.pickByRay = false,
                   .plane = DragPlane::TableXZ,
                   .depth = DragDepth::Fixed,
                   .fixedDepth = 10.6f,
                   .xRange = glm::vec2(-3.532f, -2.532f),
                   .zRange = glm::vec2(0.504f, 0.804f)});
  struct Step {
    // Each shift counts from the press and not from the step before. The first gives x -3 + 0.2 =
    // -2.8 and z 0.6 + 0.1 = 0.7.
    glm::vec2 fingerShift;  // world metres at the jar's depth, from where the finger went down
    glm::vec3 expected;
  } steps[] = {
      {{0.2f, 0.1f}, {-2.8f, 1, 0.7f}},
      {{5.0f, 5.0f}, {-2.532f, 1, 0.804f}},
      {{-5.0f, -5.0f}, {-3.532f, 1, 0.504f}},
      {{-0.3f, 0.0f}, {-3.3f, 1, 0.6f}},
  };
  const glm::vec3 down{0, 0, 0.6f};  // anywhere: the jar is already in hand
  s.touch(TouchPhase::Began, down);
  // The last step comes after two that ran far past the box and still gives -3.3, so overshoot
  // must not eat into the grab offset.
  for (const Step& st : steps) {
    s.touch(TouchPhase::Moved, down + glm::vec3(st.fingerShift, 0.0f));
    const glm::vec3 p = jar.object->transform().position();
    EXPECT_NEAR(p.x, st.expected.x, 1e-3f);
    EXPECT_EQ(p.y, st.expected.y) << "height is kept";
    EXPECT_NEAR(p.z, st.expected.z, 1e-3f);
  }
  // Changed while the jar is held, so it must win over the place noted at the press.
  jar.drag->setHome({-3.032f, 1, 0.654f});
  s.touch(TouchPhase::Canceled, down);
  EXPECT_EQ(jar.object->transform().position(), glm::vec3(-3.032f, 1, 0.654f)) << "a cancel also goes home";
}

TEST(DragOnPlane, APauseHoldsTheDragAndALiftStillEndsIt) {
  KitScene s;
  std::vector<std::string> log;
  const glm::vec3 home{0, 0, 0};
  Part p = part(s, log, "p", home, {.depth = DragDepth::Fixed, .fixedDepth = 10.0f});
  s.pause();
  // A whole press, from down to lift, falls inside the pause and must leave no trace.
  drag(s, home, {{1, 0, 0}});
  EXPECT_TRUE(log.empty()) << "no press while the level is not playing";

  s.play();
  s.touch(TouchPhase::Began, home);
  s.touch(TouchPhase::Moved, {0.5f, 0, 0});
  // Paused with the part in hand: moves are ignored from here, but the press is still followed so
  // that its end can be seen.
  s.pause();
  s.touch(TouchPhase::Moved, {2, 0, 0});
  EXPECT_NEAR(p.object->transform().position().x, 0.5f, 1e-4f) << "held still while paused";
  s.touch(TouchPhase::Ended, {2, 0, 0});
  EXPECT_FALSE(p.drag->dragging());
  EXPECT_EQ(p.object->transform().position(), home) << "not left hanging where the finger was";

  // The scene is still paused, so this part can only move because it is not bound to play.
  Part tool = part(s, log, "tool", {2, 2, 0},
                   {.depth = DragDepth::Fixed, .fixedDepth = 10.0f, .whilePlayingOnly = false});
  s.touch(TouchPhase::Began, {2, 2, 0});
  s.touch(TouchPhase::Moved, {3, 2, 0});
  EXPECT_NEAR(tool.object->transform().position().x, 3.0f, 1e-4f) << "a part that works outside play";
  s.touch(TouchPhase::Ended, {3, 2, 0});
}

TEST(DragOnPlane, ABodyIsKinematicWhileHeldAndFollowsWithItsHoldOffset) {
  KitScene s;
  std::vector<std::string> log;
  Part p = part(s, log, "crate", {0, 0, 0},
                {.plane = DragPlane::Free,
                 .holdOffset = {0, 0.3f, 0},
                 .depth = DragDepth::ScreenDepthAtPress,
                 .returnOnMiss = false,
                 .kinematicWhileDragged = true});
  // Added after the drag component has started, so the body must be found later than at its start.
  Rigidbody& body = p.object->addComponent<Rigidbody>();
  // Without this the crate would start to fall once it is released, and the last check would
  // depend on time.
  s.physics.setGravity({0, 0, 0});
  s.touch(TouchPhase::Began, {0.1f, 0, 0});
  EXPECT_TRUE(body.isKinematic());
  s.touch(TouchPhase::Moved, {1.1f, 0.5f, 0});
  // Grabbed 0.1 right of the centre, so the centre trails by that much: 1.1 - 0.1 = 1.
  EXPECT_NEAR(p.object->transform().position().x, 1.0f, 1e-3f);
  // The finger's 0.5 plus the hold offset of 0.3.
  EXPECT_NEAR(p.object->transform().position().y, 0.8f, 1e-3f);
  s.touch(TouchPhase::Ended, {1.1f, 0.5f, 0});
  // The body must get back the state it had before the press, or physics could no longer move it.
  EXPECT_FALSE(body.isKinematic());
  EXPECT_NEAR(p.object->transform().position().x, 1.0f, 1e-3f) << "stays where it was let go";
}

TEST(DragOnPlane, AGlideHomeEndsOnTimeAndAPressCatchesItMidway) {
  KitScene s;
  std::vector<std::string> log;
  Part p =
      part(s, log, "p", {0, 0, 0}, {.depth = DragDepth::Fixed, .fixedDepth = 10.0f, .returnSeconds = 0.2f});
  drag(s, {0, 0, 0}, {{2, 0, 0}});
  // With a glide the release is reported at the lift and the return only on arrival, the reverse
  // of an immediate return.
  EXPECT_EQ(log.back(), "p released");
  // 0.16 of the 0.2 s.
  s.step(8);
  EXPECT_GT(p.object->transform().position().x, 0.0f) << "still on its way";
  s.step(3);  // 0.2 s and the frame that lands it
  EXPECT_EQ(p.object->transform().position(), glm::vec3(0, 0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"p picked", "p released", "p returned"}));

  log.clear();
  drag(s, {0, 0, 0}, {{2, 0, 0}});
  s.step(4);
  // The press must land on the part where it is now, so its place is read just before.
  const glm::vec3 midway = p.object->transform().position();
  ASSERT_GT(midway.x, 0.1f);
  s.touch(TouchPhase::Began, midway);
  // Twice the length of the glide: had it only been hidden by the press, it would have reached
  // home by now.
  s.step(20);
  EXPECT_EQ(p.object->transform().position(), midway) << "the new press stopped the glide";
  // The interrupted glide must not report a return.
  EXPECT_EQ(log, (std::vector<std::string>{"p picked", "p released", "p picked"}));
  s.touch(TouchPhase::Ended, midway);
  s.stepSeconds(0.3f);
  // A press normally makes the resting place home, but one that catches a glide must keep the old
  // home and not take the midway point.
  EXPECT_EQ(p.object->transform().position(), glm::vec3(0, 0, 0)) << "home is still where it rested";
}

// The template's slot is a child of the template and so is copied along. The copied piece must
// point to the new slot, or all copies would send their pieces to the first one.
TEST(DragOnPlane, ACopyOfATemplateSnapsToTheCopysOwnTarget) {
  KitScene s;
  Object& original = s.world.createObject("Template");
  Object& slot = s.world.createObject("Slot", &original);
  Object& piece = s.world.createObject("Piece", &original);
  // The target is set before copying, so the link has to be translated by instantiate and not by
  // the test.
  piece.addComponent<DragOnPlane>(DragOnPlaneDef{.snapTarget = &slot});
  Object& copy = s.world.instantiate(original);
  DragOnPlane* copied = copy.findChild("Piece")->getComponent<DragOnPlane>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->def.snapTarget.get(), copy.findChild("Slot"));
}
