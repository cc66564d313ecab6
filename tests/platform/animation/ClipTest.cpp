// Clip tracks sampled at times, wrapped play time, events once per pass.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

// All four components have to lie within eps. Positions are compared here too, with 0 in the
// fourth component.
bool near(const glm::vec4& a, const glm::vec4& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

TEST(AnimationClip, TracksSampleTheirKeys) {
  AnimationClip clip("pop");
  clip.position("Lid", {{0, {0, 0, 0}}, {2, {4, 2, 0}}})
      .rotation("", {{0, eulerToQuat({0, 0, 0})}, {1, eulerToQuat({0, 90, 0})}})
      .euler("", {{0, {0, 0, 0}}, {1, {0, 0, 90}}})
      .active("Glow", {{0, false}, {0.5f, true}, {1.5f, false}});
  // Tracks are read by index in the order they were added above, so inserting one in that chain
  // shifts these four.
  const AnimationTrack& pos = clip.tracks()[0];
  const AnimationTrack& rot = clip.tracks()[1];
  const AnimationTrack& eul = clip.tracks()[2];
  const AnimationTrack& act = clip.tracks()[3];
  EXPECT_FLOAT_EQ(clip.length(), 2.0f) << "the last key sets the length";

  // One second is halfway between the keys at 0 and 2, so (4, 2, 0) is halved.
  EXPECT_TRUE(near(pos.sample(1.0f), {2, 1, 0, 0}));
  EXPECT_TRUE(near(pos.sample(5.0f), {4, 2, 0, 0})) << "held after the last key";
  // A rotation sample packs the quaternion as x, y, z, w, while the glm constructor takes w first;
  // hence the reordering. Half of the 90 degree turn is 45.
  const glm::vec4 q = rot.sample(0.5f);
  EXPECT_NEAR(angleBetween(glm::quat(q.w, q.x, q.y, q.z), glm::quat(1, 0, 0, 0)), 45.0f, 1e-3f) << "slerped";
  // Euler tracks also sample to a quaternion, so it is turned back into angles before z is read.
  const glm::vec4 e = eul.sample(0.5f);
  EXPECT_NEAR(quatToEuler(glm::quat(e.w, e.x, e.y, e.z)).z, 45.0f, 1e-3f);

  // An active track does not interpolate. A key counts from exactly its own time, so 0.49 is still
  // off and 0.5 is on, and the values can be compared exactly.
  const struct {
    float t;
    float on;
  } steps[] = {{0.0f, 0}, {0.49f, 0}, {0.5f, 1}, {1.49f, 1}, {1.5f, 0}, {9.0f, 0}};
  for (const auto& s : steps) EXPECT_EQ(act.sample(s.t).x, s.on) << "active at " << s.t;
}

TEST(AnimationClip, LocalTimeWrapsWhenLoopingAndHoldsOtherwise) {
  AnimationClip clip("c");
  // A length can be set without any track. At play time 5 a clip of 2 s stays at its end, and a
  // looping one has done two passes and stands at 5 - 2 * 2 = 1.
  clip.setLength(2.0f);
  EXPECT_FLOAT_EQ(clip.localTime(5.0f), 2.0f);
  clip.setLoop(true);
  EXPECT_FLOAT_EQ(clip.localTime(5.0f), 1.0f);
}

// A window runs from just after its start up to and including its end. The start itself counts
// only with includeFrom, so consecutive windows neither skip an event nor fire it twice.
TEST(AnimationClip, EventsFireOncePerPass) {
  World world;
  Object& o = world.createObject("o");
  AnimationClip clip("c");
  clip.setLength(1.0f);
  int mid = 0, start = 0, end = 0;
  clip.addEvent(0.5f, "mid", [&](Object& target) {
    EXPECT_EQ(&target, &o);
    ++mid;
  });
  clip.addEvent(0.0f, "start", [&](Object&) { ++start; });
  clip.addEvent(1.0f, "end", [&](Object&) { ++end; });

  struct Case {
    bool loop;
    float from, to;
    bool includeFrom;
    int mid, start, end;
  };
  // In the row up to 2.6 the middle is passed at 0.5, 1.5 and 2.5. The wraps at 1 and 2 each fire
  // the end and the start, and the start at 0 is left out because includeFrom is false.
  const Case cases[] = {
      {false, 0.0f, 0.4f, true, 0, 1, 0},  // a fresh start fires the event at 0
      {false, 0.0f, 0.4f, false, 0, 0, 0},
      {false, 0.4f, 0.5f, false, 1, 0, 0},  // an event at the window's end is due
      {false, 0.5f, 0.6f, false, 0, 0, 0},  // ... and not again in the next window
      {false, 0.0f, 7.0f, false, 1, 0, 1},  // a clip that stops passes each event once
      {true, 0.0f, 2.6f, false, 3, 2, 2},   // three passes of the middle, two wraps
      {true, 2.6f, 2.7f, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The callbacks hold references to these counters, so they are cleared for each row.
    mid = start = end = 0;
    // Looping is passed in as an argument; the clip's own loop flag is not set in this test.
    clip.fireEvents(c.from, c.to, c.includeFrom, c.loop, o);
    EXPECT_EQ(mid, c.mid) << c.from << ".." << c.to;
    EXPECT_EQ(start, c.start) << c.from << ".." << c.to;
    EXPECT_EQ(end, c.end) << c.from << ".." << c.to;
  }
}

}  // namespace
