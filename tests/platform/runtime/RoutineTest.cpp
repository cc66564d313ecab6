// Timed routines: waits, time scale, stopping, ownership, children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Host : public Component {
  PRECINCT_COMPONENT(Host)
 public:
  std::vector<std::string> log;
  bool flag = false;

  Routine Steps(float seconds, bool unscaled) {
    log.push_back("begin");
    if (unscaled) {
      co_await waitUnscaledSeconds(seconds);
    } else {
      co_await waitSeconds(seconds);
    }
    log.push_back("end@" + std::to_string(world().time().frameCount));
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      log.push_back("f" + std::to_string(world().time().frameCount));
      co_await waitFrame();
    }
  }
  Routine UntilFlag() {
    co_await waitUntil([this] { return flag; });
    log.push_back("flag@" + std::to_string(world().time().frameCount));
  }
  Routine Child() {
    log.push_back("child");
    co_await waitFrame();
    log.push_back("child done");
  }
  Routine Instant() {
    log.push_back("instant");
    co_return;
  }
  Routine Parent() {
    co_await Instant();
    log.push_back("after instant");
    co_await Child();
    log.push_back("after child@" + std::to_string(world().time().frameCount));
  }
  Routine DeactivateSelf() {
    log.push_back("deactivating");
    object().setActive(false);
    log.push_back("must not run");  // the frame is not destroyed while running, but it must not resume
    co_await waitFrame();
    log.push_back("resumed after deactivation");
  }
};

struct RoutineTest : ::testing::Test {
  World world;
  Object* obj = nullptr;
  Host* host = nullptr;
  void SetUp() override {
    obj = &world.createObject("host");
    host = &obj->addComponent<Host>();
  }
  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitAtOnce) {
  host->startRoutine(host->Frames(3));
  EXPECT_EQ(host->log, (std::vector<std::string>{"f0"}));
  frames(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST_F(RoutineTest, SecondsWaitsFollowTheTimeScale) {
  struct Case {
    const char* name;
    bool unscaled;
    float timeScale;
    bool endsWithin40Frames;
  };
  const Case cases[] = {
      {"scaled, scale 1: 0.5 s is 30 frames", false, 1.0f, true},
      {"scaled, scale 0: frozen", false, 0.0f, false},
      {"unscaled, scale 0: keeps running", true, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    Host& h = w.createObject("h").addComponent<Host>();
    w.time().timeScale = c.timeScale;
    h.startRoutine(h.Steps(0.5f, c.unscaled));
    for (int i = 0; i < 40; ++i) w.step(kFrame);
    if (c.endsWithin40Frames) {
      EXPECT_EQ(h.log, (std::vector<std::string>{"begin", "end@30"}));
    } else {
      EXPECT_EQ(h.log, (std::vector<std::string>{"begin"}));
      w.time().timeScale = 1.0f;
      for (int i = 0; i < 30; ++i) w.step(kFrame);
      EXPECT_EQ(h.log.size(), 2u);
    }
  }
}

TEST_F(RoutineTest, AccumulatedFrameTimeEndsTheWaitDespiteRounding) {
  // 0.1 s at 1/30 s frames sums to a hair under 0.1: the wait must still end on frame 3.
  host->startRoutine(host->Steps(0.1f, false));
  frames(3, 1.0f / 30.0f);
  EXPECT_EQ(host->log.back(), "end@3");
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
  RoutineHandle a = host->startRoutine(host->Frames(100));
  RoutineHandle b = host->startRoutine(host->UntilFlag());
  EXPECT_TRUE(world.routines().isRunning(a));
  host->stopRoutine(a);
  host->stopRoutine(a);  // twice is harmless
  EXPECT_FALSE(world.routines().isRunning(a));
  EXPECT_TRUE(world.routines().isRunning(b));
  host->stopAllRoutines();
  EXPECT_FALSE(world.routines().isRunning(b));
  host->log.clear();
  host->flag = true;
  frames(3);
  EXPECT_TRUE(host->log.empty());

  RoutineHandle done = host->startRoutine(host->Instant());
  EXPECT_FALSE(world.routines().isRunning(done));
  host->stopRoutine(done);  // stopping a finished one stops nothing new
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, HandlesStayRightAsRoutinesBeforeAndAmongThemEnd) {
  // Routines of 1..6 frames end one per frame, from the front; each survivor must still be found by its
  // handle, and stopping one stops exactly that one.
  std::vector<RoutineHandle> handles;
  for (int n = 1; n <= 6; ++n) handles.push_back(host->startRoutine(host->Frames(n)));
  for (int ended = 1; ended <= 3; ++ended) {
    frames(1);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(world.routines().isRunning(handles[static_cast<size_t>(i)]), i >= ended) << ended << i;
  }
  host->stopRoutine(handles[4]);
  EXPECT_TRUE(world.routines().isRunning(handles[3]));
  EXPECT_FALSE(world.routines().isRunning(handles[4]));
  EXPECT_TRUE(world.routines().isRunning(handles[5]));
  frames(1);
  EXPECT_FALSE(world.routines().isRunning(handles[3]));
  EXPECT_TRUE(world.routines().isRunning(handles[5]));
  frames(3);
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingTheComponentDoesNot) {
  host->startRoutine(host->Frames(100));
  host->setEnabled(false);
  frames(2);
  EXPECT_EQ(world.routines().count(), 1u) << "a disabled component keeps its routines";
  obj->setActive(false);
  EXPECT_EQ(world.routines().count(), 0u);
  obj->setActive(true);
  frames(2);
  EXPECT_EQ(world.routines().count(), 0u) << "reactivation does not restart them";
  EXPECT_FALSE(host->startRoutine(host->Frames(1)).id == 0);

  // A parent's deactivation and the object's destruction end them too.
  Object& parent = world.createObject("parent");
  Object& child = world.createObject("child", &parent);
  Host& h2 = child.addComponent<Host>();
  h2.startRoutine(h2.Frames(100));
  const size_t before = world.routines().count();
  parent.setActive(false);
  EXPECT_EQ(world.routines().count(), before - 1);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectStopsSafely) {
  host->startRoutine(host->DeactivateSelf());
  frames(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"deactivating", "must not run"}));
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, ChildRoutinesRunInlineAndResumeTheParent) {
  host->startRoutine(host->Parent());
  EXPECT_EQ(host->log, (std::vector<std::string>{"instant", "after instant", "child"}));
  frames(1);
  EXPECT_EQ(host->log.back(), "after child@1") << "the parent goes on in the frame the child finished";
  EXPECT_EQ(world.routines().count(), 0u);

  // Stopping the parent stops the child it waits for.
  host->log.clear();
  RoutineHandle p = host->startRoutine(host->Parent());
  host->stopRoutine(p);
  frames(2);
  EXPECT_EQ(host->log, (std::vector<std::string>{"instant", "after instant", "child"}));
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, WaitUntilAndAsync) {
  host->startRoutine(host->UntilFlag());
  frames(3);
  host->flag = true;
  frames(1);
  EXPECT_EQ(host->log.back(), "flag@4");
}

TEST_F(RoutineTest, RoutinesCannotStartOnInactiveObjects) {
  obj->setActive(false);
  EXPECT_FALSE(host->startRoutine(host->Frames(2)));
  EXPECT_EQ(world.routines().count(), 0u);
}

class Caller : public Component {
  PRECINCT_COMPONENT(Caller)
 public:
  std::vector<long long> calls;
};

TEST(ScheduledCalls, DelayRepeatCancelAndAtMostOnePerFrame) {
  World world;
  Caller& c = world.createObject("c").addComponent<Caller>();
  c.invoke("once", 0.1f, [&] { c.calls.push_back(-world.time().frameCount); });
  c.invokeRepeating("tick", 0.0f, 0.005f, [&] { c.calls.push_back(world.time().frameCount); });
  EXPECT_TRUE(c.isInvoking("tick"));
  for (int i = 0; i < 10; ++i) world.step(kFrame);
  // The 0.005 s repetition runs once a frame; the delayed call once, at 0.1 s (frame 6), and
  // calls due in the same frame run in the order they were scheduled.
  std::vector<long long> expected = {1, 2, 3, 4, 5, -6, 6, 7, 8, 9, 10};
  EXPECT_EQ(c.calls, expected);
  c.cancelInvoke("tick");
  EXPECT_FALSE(c.isInvoking("tick"));
  world.step(kFrame);
  EXPECT_EQ(c.calls.size(), expected.size());

  // Scaled time: frozen at time scale 0; and destroying the owner ends its calls.
  c.invokeRepeating("slow", 1.0f, 1.0f, [&] { c.calls.push_back(100); });
  world.time().timeScale = 0.0f;
  for (int i = 0; i < 120; ++i) world.step(kFrame);
  EXPECT_EQ(c.calls.size(), expected.size());
  world.time().timeScale = 1.0f;
  for (int i = 0; i < 61; ++i) world.step(kFrame);
  EXPECT_EQ(c.calls.back(), 100);
  world.destroy(c.object());
  world.step(kFrame);
  EXPECT_EQ(world.scheduledCalls().count(), 0u);
}

}  // namespace

namespace {

class Tweener : public Component {
  PRECINCT_COMPONENT(Tweener)
 public:
  std::vector<float> ks;
  bool after = false;
  Routine Run(float seconds, TweenDef def) {
    co_await tween(
        seconds, [this](float k) { ks.push_back(k); }, def);
    after = true;
  }
};

}  // namespace

// The clock rule: time first, then the value, one step a frame; the exact end only where asked; the
// unscaled clock runs while the time scale is 0; a zero length applies the end at once.
TEST(Tween, FollowsTheClockRuleOnEitherClock) {
  struct Case {
    float seconds;
    TweenDef def;
    float timeScale;
    std::vector<float> expected;
    float frame = 0.025f;
  };
  const std::vector<Case> cases = {
      {0.1f, {}, 1.0f, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
      {0.1f, {.exactEnd = false}, 1.0f, {0.25f, 0.5f, 0.75f, 1.0f}},
      {0.1f, {.clock = Clock::Unscaled}, 0.0f, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
      {0.0f, {}, 1.0f, {1.0f}},
      // Steps of an exact binary length, so "up to and including the end" meets the end exactly.
      // The value before the frame's time: starts at 0, the last step falls short of the end.
      {0.5f, {.exactEnd = false, .applyBeforeAdding = true}, 1.0f, {0.0f, 0.25f, 0.5f, 0.75f}, 0.125f},
      // Up to and including the end: one more step, clamped, then the exact end.
      {0.5f, {.stepPastEnd = true}, 1.0f, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f}, 0.125f},
      {0.5f,
       {.exactEnd = false, .applyBeforeAdding = true, .stepPastEnd = true},
       1.0f,
       {0.0f, 0.25f, 0.5f, 0.75f, 1.0f},
       0.125f},
      {0.5f,
       {.clock = Clock::Unscaled, .exactEnd = false, .stepPastEnd = true},
       0.0f,
       {0.25f, 0.5f, 0.75f, 1.0f, 1.0f},
       0.125f},
      // The step that reaches the end is the end, in that frame.
      {0.5f, {.endInArrivalFrame = true}, 1.0f, {0.25f, 0.5f, 0.75f, 1.0f}, 0.125f},
      // A zero length taken up to and including its end steps once and lands at the end.
      {0.0f, {.exactEnd = false, .stepPastEnd = true}, 1.0f, {1.0f}},
  };
  for (const Case& c : cases) {
    World world;
    world.time().timeScale = c.timeScale;
    Tweener& t = world.createObject("t").addComponent<Tweener>();
    world.step(c.frame);
    t.startRoutine(t.Run(c.seconds, c.def));
    for (int i = 0; i < 8; ++i) world.step(c.frame);
    ASSERT_EQ(t.ks.size(), c.expected.size()) << c.seconds;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(t.ks[i], c.expected[i], 1e-5f) << i;
    EXPECT_TRUE(t.after);
  }
}

TEST(Tween, ScaledTweenStandsStillAtTimeScaleZeroAndDiesWithItsObject) {
  World world;
  Tweener& t = world.createObject("t").addComponent<Tweener>();
  world.step(0.025f);
  world.time().timeScale = 0.0f;
  t.startRoutine(t.Run(0.1f, {}));
  for (int i = 0; i < 4; ++i) world.step(0.025f);
  // The first step ran at the start, on the last frame's time; after it the clock stands.
  ASSERT_EQ(t.ks.size(), 5u);
  for (float k : t.ks) EXPECT_EQ(k, t.ks.front());
  world.time().timeScale = 1.0f;
  world.step(0.025f);
  t.object().setActive(false);
  const size_t steps = t.ks.size();
  for (int i = 0; i < 8; ++i) world.step(0.025f);
  EXPECT_EQ(t.ks.size(), steps);
  EXPECT_FALSE(t.after);
}

namespace {

class Chain : public Component {
  PRECINCT_COMPONENT(Chain)
 public:
  Ref<Object> watched;
  std::vector<float> ks;
  bool done = false;
  Routine WaitForGone() {
    auto gone = [ref = watched] { return !ref; };
    co_await waitUntil(gone);
    done = true;
  }
  static Routine FreeFade(std::vector<float>* out) {
    co_await tween(0.05f, [out](float k) { out->push_back(k); });
  }
  Routine Outer() {
    co_await FreeFade(&ks);
    done = true;
  }
};

}  // namespace

// A wait whose condition holds a reference to another object, and a routine awaiting a free routine that
// awaits a tween, all started in one go: both end cleanly (the ASan run of these tests checks the frames).
TEST(RoutineChains, ConditionsHoldingRefsAndNestedTweensEndCleanly) {
  World world;
  Object& target = world.createObject("target");
  Chain& waiter = world.createObject("waiter").addComponent<Chain>();
  waiter.watched = &target;
  Chain& nested = world.createObject("nested").addComponent<Chain>();
  world.step(0.02f);
  waiter.startRoutine(waiter.WaitForGone());
  nested.startRoutine(nested.Outer());
  world.step(0.02f);
  world.destroy(target);
  for (int i = 0; i < 6; ++i) world.step(0.02f);
  EXPECT_TRUE(waiter.done);
  EXPECT_TRUE(nested.done);
  EXPECT_FLOAT_EQ(nested.ks.back(), 1.0f);
}
