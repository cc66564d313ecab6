// Arc flights: the profile and its apex, the exact end, turns and scale, local flights, a flight whose
// object goes away.
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "KitScene.h"
#include "minigames/kit/ArcFlight.h"
#include "platform/runtime/Transform.h"

using namespace kit_test;

namespace {

// Flies `object` and writes its position down after every frame until the flight is over.
std::vector<glm::vec3> flyAndRecord(KitScene& s, Object& object, const ArcFlightDef& def,
                                    bool local = false) {
  // The handle is kept only to ask, frame by frame, whether the flight still runs.
  const RoutineHandle h = s.host->startRoutine(arcFlight(object.transform(), def));
  std::vector<glm::vec3> track;
  // The cap of 1000 frames turns a flight that never ends into a failed expectation instead of a
  // hung test run.
  for (int i = 0; i < 1000 && s.world.routines().isRunning(h); ++i) {
    // Recorded before the step, so the first entry is the place the object has right after
    // startRoutine.
    track.push_back(local ? object.transform().localPosition() : object.transform().position());
    s.step();
  }
  // The step that ends the flight also ends the loop, so the landing has to be added here. It
  // makes track.size() - 1 the number of frames stepped.
  track.push_back(local ? object.transform().localPosition() : object.transform().position());
  return track;
}

// Holds for turns about z alone: there z is the sine and w the cosine of half the angle. For 90°
// both are 0.7071, atan2 gives 45° and doubling restores 90°. The negated quaternion is the same
// turn but would read as -270°.
float turnAboutZ(const glm::quat& q) { return glm::degrees(2.0f * std::atan2(q.z, q.w)); }

}  // namespace

// Each flight is judged by its shape and not by its timing: progress is recovered from x, and
// height and z are then compared with what that progress demands.
TEST(ArcFlight, RisesToItsApexAtMidFlightAndLandsExactly) {
  struct Case {
    glm::vec3 from, to;
    float seconds, height;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 1}, 0.4f, 0.3f},           // level ground, the donut's jump
      {{0, 1, 0}, {2, 0.2f, -1}, 0.5f, 0.02f},      // landing lower, a folder's hop
      {{-1, 0, 0}, {1, 0.5f, 0}, 0.4f, 0.0f},       // no height: a straight glide
      {{0.3f, 0, 0}, {-0.2f, 0, 0}, 0.24f, 0.05f},  // a short flight of few frames
  };
  for (const Case& c : cases) {
    KitScene s;
    Object& o = s.world.createObject("flyer");
    o.transform().setPosition(c.from);
    const std::vector<glm::vec3> track =
        flyAndRecord(s, o, {.to = c.to, .seconds = c.seconds, .height = c.height});
    // Every point lies on the arc for its own progress, read from the straight x travel.
    float highest = -1e9f, highestK = 0.0f;
    for (const glm::vec3& p : track) {
      // Works because x runs evenly from start to end and differs between the two in each case;
      // equal x values would divide by zero. In the second case, x 0.5 on the way from 0 to 2 is k
      // 0.25.
      const float k = (p.x - c.from.x) / (c.to.x - c.from.x);
      ASSERT_GE(k, -1e-5f);
      ASSERT_LE(k, 1.0f + 1e-5f);
      // Lift is the height above the straight line between both ends, so a flight that lands lower
      // is measured by the same formula as a level one.
      const float lift = p.y - glm::mix(c.from.y, c.to.y, k);
      // A parabola that is 0 at both ends and equals the height at k 0.5. For height 0.3, k 0.25
      // gives 4 * 0.3 * 0.25 * 0.75 = 0.225.
      EXPECT_NEAR(lift, 4.0f * c.height * k * (1.0f - k), 1e-4f) << "k " << k;
      EXPECT_NEAR(p.z, glm::mix(c.from.z, c.to.z, k), 1e-4f);
      if (lift > highest) highest = lift, highestK = k;
    }
    // The glide without height is left out because its lift is about 0 everywhere and its highest
    // point means nothing. Comparing the floats with == works since both sides come from the same
    // literal.
    if (c.height > 0.0f && c.seconds == 0.4f) {  // frames fall on the middle: the apex itself is seen
      EXPECT_NEAR(highestK, 0.5f, 1e-4f);
      EXPECT_NEAR(highest, c.height, 1e-4f);
    }
    // Compared without tolerance, so a flight that stops at a last blended value close to the end
    // fails here.
    EXPECT_EQ(track.back(), c.to) << "lands exactly, not a hair off";
    const float frames = static_cast<float>(track.size() - 1);
    // One frame of slack, because the frame in which the flight starts already counts towards its
    // time.
    EXPECT_NEAR(frames, c.seconds / kFrame, 1.0f) << "takes its time";
  }
}

TEST(ArcFlight, TurnsByItsBlendAndEndsSquare) {
  struct Case {
    TurnBlend turn;
    // Slerp turns evenly, so a quarter is 90 / 4 = 22.5°. Nlerp mixes the components: z is 0.25 *
    // 0.7071 = 0.177 and w is 0.75 + 0.177 = 0.927, which is 21.6°. The 51° fits a blend that
    // starts again from the current rotation each frame: 0.95 * 0.9 * 0.85 * 0.8 * 0.75 leaves
    // about 0.44 of the turn.
    float quarterAngle;  // after a quarter of the flight, of a 90° turn
    float tolerance;
  } cases[] = {
      {TurnBlend::Slerp, 22.5f, 0.05f},
      {TurnBlend::Nlerp, 21.6f, 0.05f},  // a straight blend of quaternions: a little behind at a quarter
      {TurnBlend::NlerpFromCurrent, 51.0f, 6.0f},  // most of the turn is done early
  };
  for (const Case& c : cases) {
    KitScene s;
    Object& o = s.world.createObject("paper");
    const glm::quat end = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    s.host->startRoutine(
        arcFlight(o.transform(), {.to = {1, 0, 0}, .seconds = 0.4f, .toRotation = end, .turn = c.turn}));
    // Four steps give progress 5 because the start itself is the first one; 0.4 s is 20 frames.
    s.step(4);  // progress 5 of 20 steps
    EXPECT_NEAR(turnAboutZ(o.transform().rotation()), c.quarterAngle, c.tolerance)
        << static_cast<int>(c.turn);
    // More frames than the flight has left, so the end is reached whichever blend was used,
    // including the one that slows down as it nears it.
    s.step(20);
    EXPECT_NEAR(turnAboutZ(o.transform().rotation()), 90.0f, 1e-3f);
  }
}

// A half turn is the awkward case for blending quaternions, as both ways round are equally long.
// The jar goes there and back to show that neither leg gets stuck or ends askew.
TEST(ArcFlight, UpsideDownAndBackKeepsTheTurnDirection) {
  KitScene s;
  Object& jar = s.world.createObject("jar");
  const glm::quat upsideDown = eulerToQuat({0, 0, 180});
  s.host->startRoutine(
      arcFlight(jar.transform(), {.to = {0, 0, 0}, .seconds = 0.4f, .toRotation = upsideDown}));
  s.step(9);  // half way
  // The sign is dropped since half way to 180° may read as 90° or -90°, depending on the way
  // round.
  EXPECT_NEAR(std::abs(turnAboutZ(jar.transform().rotation())), 90.0f, 0.1f);
  s.step(15);
  // The angle between the rotations is compared here, as 180° and -180° are the same pose but
  // different readings.
  EXPECT_NEAR(angleBetween(jar.transform().rotation(), upsideDown), 0.0f, 0.05f);
  // Started after 9 + 15 = 24 frames, past the 20 of the first flight, so the two do not write the
  // same transform at once. The quaternion lists w first and is therefore no rotation.
  s.host->startRoutine(
      arcFlight(jar.transform(), {.to = {0, 0, 0}, .seconds = 0.4f, .toRotation = glm::quat(1, 0, 0, 0)}));
  s.step(24);
  EXPECT_NEAR(angleBetween(jar.transform().rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.05f);
}

TEST(ArcFlight, ScaleGoesStraightToItsEnd) {
  KitScene s;
  Object& stamp = s.world.createObject("stamp");
  stamp.transform().setLocalScale({1, 1, 1});
  s.host->startRoutine(
      arcFlight(stamp.transform(),
                {.to = {0, 0, 1}, .seconds = 0.4f, .height = 0.05f, .toScale = glm::vec3(2, 0.5f, 1)}));
  // Ten of 20 frames: x is half way from 1 to 2, y half way from 1 to 0.5. The arc's height has no
  // part in the scale.
  s.step(9);  // progress 0.5
  EXPECT_NEAR(stamp.transform().localScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(stamp.transform().localScale().y, 0.75f, 1e-4f);
  s.step(15);
  EXPECT_EQ(stamp.transform().localScale(), glm::vec3(2, 0.5f, 1));
}

TEST(ArcFlight, LocalFlightEndsOnItsParentWhereverTheParentWent) {
  KitScene s;
  Object& plate = s.world.createObject("plate");
  Object& donut = s.world.createObject("donut", &plate);
  donut.transform().setLocalPosition({0, 0.5f, 0});
  s.host->startRoutine(
      arcFlight(donut.transform(), {.to = {0, 0.0025f, 0}, .seconds = 0.4f, .height = 0.3f, .local = true}));
  s.step(5);
  // Moved in mid-flight on purpose. A flight that worked in world space would bring the donut down
  // at x 0, where the plate used to be.
  plate.transform().setPosition({2, 0, 0});  // the camera pans the plate on meanwhile
  s.step(20);
  EXPECT_EQ(donut.transform().localPosition(), glm::vec3(0, 0.0025f, 0));
  // The parent's x of 2 plus the local x of 0.
  EXPECT_NEAR(donut.transform().position().x, 2.0f, 1e-6f);
}

TEST(ArcFlight, NoTimeLandsAtOnceAndAGoneObjectEndsTheFlight) {
  KitScene s;
  Object& a = s.world.createObject("a");
  s.host->startRoutine(arcFlight(a.transform(), {.to = {1, 2, 3}, .seconds = 0.0f, .height = 1.0f}));
  // Read without a single step, so a flight of no time must finish inside startRoutine, whatever
  // its height.
  EXPECT_EQ(a.transform().position(), glm::vec3(1, 2, 3));

  Object& b = s.world.createObject("b");
  const RoutineHandle h = s.host->startRoutine(arcFlight(b.transform(), {.to = {5, 0, 0}, .seconds = 1.0f}));
  s.step(3);
  // Only 3 of the 50 frames have passed, so the object goes while its flight is still under way.
  s.world.destroy(b);
  s.step(60);
  EXPECT_FALSE(s.world.routines().isRunning(h));
}

TEST(ArcFlight, ChasesATargetThatMovesAndLandsOnIt) {
  KitScene s;
  Object& item = s.world.createObject("item");
  Object& collect = s.world.createObject("collect");
  collect.transform().setPosition({2, 0, 0});
  // With a target object, `to` is an offset from it and not a place in the world.
  const RoutineHandle h = s.host->startRoutine(
      arcFlight(item.transform(), {.to = {0, 0.1f, 0}, .seconds = 0.5f, .toObject = &collect}));
  for (int i = 0; i < 12; ++i) {
    // The target moves before the step, so the flight meets a new place in each of these 12
    // frames: 12 * 0.05 brings it to z 0.6.
    collect.transform().setPosition(collect.transform().position() + glm::vec3(0, 0, 0.05f));
    s.step();
  }
  // Taken by value after the last move. It is needed again below, when the target no longer exists
  // and can't be asked.
  const glm::vec3 end = collect.transform().position() + glm::vec3(0, 0.1f, 0);
  s.step(20);
  EXPECT_FALSE(s.world.routines().isRunning(h));
  EXPECT_EQ(item.transform().position(), end) << "where the target is now, plus the offset";

  // No offset this time, so the flight heads for the target's own place, 0.1 below where the item
  // now rests.
  s.host->startRoutine(arcFlight(item.transform(), {.seconds = 0.5f, .toObject = &collect}));
  s.step(5);
  s.world.destroy(collect);
  s.step(30);
  // The flight has to remember the target's last position, as the object is gone for most of the
  // way.
  EXPECT_EQ(item.transform().position(), end - glm::vec3(0, 0.1f, 0))
      << "a vanished target: lands where it was";
}
