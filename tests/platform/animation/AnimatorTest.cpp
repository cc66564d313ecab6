// The animator: transitions on triggers, bools and exit times, play by name, controller swaps,
// deactivation, cross-fades, property tracks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

// At 0.02 s a step, frame counts turn into seconds by halving and dividing by 25: 25 frames are
// 0.5 s, 75 are 1.5 s.
constexpr float kFrame = 1.0f / 50.0f;

// Both keys hold the same x, so the lid's position tells which state is playing whatever the time
// within the clip. The second key is still needed, because the last key gives the clip its length.
std::shared_ptr<AnimationClip> poseClip(const std::string& name, float x, float length = 1.0f,
                                        bool loop = false) {
  auto clip = std::make_shared<AnimationClip>(name, loop);
  clip->position("Lid", {{0, {x, 0, 0}}, {length, {x, 0, 0}}});
  return clip;
}

// A chest: Closed -(OpenChest)-> Open -(ChestBye)-> Bye; any state -(walk)-> Walk -(!walk)-> Closed;
// Appear plays once, then goes to Closed on its own.
std::shared_ptr<AnimatorController> chestController() {
  // Each state gets its own x, from 0 for Closed to 4 for Appear. Closed is added first, which
  // makes it the default state, and an empty source name in a transition means any state.
  auto c = std::make_shared<AnimatorController>("chest");
  c->addState("Closed", poseClip("closed", 0))
      .addState("Open", poseClip("open", 1))
      .addState("Bye", poseClip("bye", 2))
      .addState("Walk", poseClip("walk", 3, 1, true))
      .addState("Appear", poseClip("appear", 4, 0.5f))
      .addTriggerTransition("Closed", "Open", "OpenChest")
      .addTriggerTransition("Open", "Bye", "ChestBye")
      .addBoolTransition("", "Walk", "walk", true)
      .addBoolTransition("Walk", "Closed", "walk", false)
      .addExitTransition("Appear", "Closed");
  return c;
}

// The members build on each other in declaration order: the world makes the chest, the chest
// parents the lid and carries the animator. Reordering them would use references before they are
// bound. The lid has to be a child of the chest, since the clips address it by the path "Lid" from
// the animator's object.
struct Rig {
  LogCapture logs;
  World world;
  Object& chest = world.createObject("Chest");
  Object& lid = world.createObject("Lid", &chest);
  Animator& animator = chest.addComponent<Animator>(chestController());

  Rig() { log::setStderrEnabled(false); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  float lidX() const { return lid.transform().localPosition().x; }
};

// Each action runs just before one world step, so a row reads as a frame-by-frame script, and the
// state is compared only after its last frame.
TEST(Animator, TransitionsOnTriggersBoolsAndExitTime) {
  using Action = std::function<void(Animator&)>;
  struct Case {
    const char* what;
    std::vector<Action> actions;  // one per frame
    const char* expected;
  };
  auto trigger = [](const char* name) { return Action([name](Animator& a) { a.setTrigger(name); }); };
  auto boolean = [](const char* name, bool v) {
    return Action([name, v](Animator& a) { a.setBool(name, v); });
  };
  auto play = [](const char* name) { return Action([name](Animator& a) { a.play(name); }); };
  auto idle = Action([](Animator&) {});
  const Case cases[] = {
      {"starts in the default state", {idle}, "Closed"},
      {"trigger moves on", {trigger("OpenChest")}, "Open"},
      {"trigger is consumed by its transition", {trigger("OpenChest"), idle, idle}, "Open"},
      {"two triggers chain over two frames", {trigger("OpenChest"), trigger("ChestBye")}, "Bye"},
      {"a trigger waits for a state that uses it",
       {trigger("ChestBye"), idle, trigger("OpenChest"), idle},
       "Bye"},
      {"one transition per frame", {trigger("ChestBye"), trigger("OpenChest")}, "Open"},
      {"reset trigger cancels it",
       {[](Animator& a) {
          // Set and reset happen before the same step, so no frame sees the trigger. If it stayed
          // set, the idle frame after OpenChest would carry the chest on from Open to Bye.
          a.setTrigger("ChestBye");
          a.resetTrigger("ChestBye");
        },
        trigger("OpenChest"), idle},
       "Open"},
      {"trigger of another state does nothing", {trigger("ChestBye")}, "Closed"},
      {"bool from any state", {trigger("OpenChest"), boolean("walk", true)}, "Walk"},
      {"bool back", {boolean("walk", true), boolean("walk", false)}, "Closed"},
      {"exit time leaves a played-out state", {play("Appear"), idle, idle}, "Appear"},
  };
  for (const Case& c : cases) {
    // A fresh rig for each row keeps unused triggers and bools from leaking into the next one.
    Rig rig;
    for (const Action& a : c.actions) {
      a(rig.animator);
      rig.frames(1);
    }
    EXPECT_EQ(rig.animator.getCurrentStateName(), c.expected) << c.what;
  }

  // The exit needs more frames than a table row spells out. 24 frames are 0.48 s, still inside the
  // 0.5 s clip, and two more make 0.52 s. The state at exactly 25 frames is not asserted, as
  // summed float steps may land on either side of the end.
  Rig rig;
  rig.animator.play("Appear");
  rig.frames(24);
  EXPECT_EQ(rig.animator.getCurrentStateName(), "Appear");
  rig.frames(2);
  EXPECT_EQ(rig.animator.getCurrentStateName(), "Closed") << "0.5 s clip ends after 25 frames";
}

TEST(Animator, PoseFollowsTheStateAndPathsReachChildren) {
  Rig rig;
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.lidX(), 0.0f);
  rig.animator.setTrigger("OpenChest");
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.lidX(), 1.0f);
  // The second argument is a start point as a fraction of the clip, and it can be read back before
  // any frame has run. The pose reaches the lid only with the next step.
  rig.animator.play("Bye", 0.5f);
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.5f);
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.lidX(), 2.0f);

  // An unknown state name is logged and leaves the current state alone; an unknown parameter name
  // gets a log item of its own.
  rig.animator.play("Nowhere");
  EXPECT_EQ(rig.logs.count(EngineLogItem::AnimatorNoState), 1);
  EXPECT_EQ(rig.animator.getCurrentStateName(), "Bye");
  rig.animator.setTrigger("Nothing");
  EXPECT_EQ(rig.logs.count(EngineLogItem::AnimatorNoParameter), 1);
}

TEST(Animator, PlayRestartsAndNormalizedTimeCountsPasses) {
  Rig rig;
  rig.animator.setBool("walk", true);
  // 75 frames are 1.5 s, but the first one is spent on the transition into Walk. The other 74
  // advance it by 74 * 0.02 = 1.48 s, which on a looping one-second clip is one full pass and 0.48
  // of the next.
  rig.frames(75);
  ASSERT_EQ(rig.animator.getCurrentStateName(), "Walk");
  EXPECT_NEAR(rig.animator.normalizedTime(), 1.48f, 1e-3f) << "entered at the end of the first frame";
  // Playing the state that is already current is not ignored: its time goes back to 0 at once,
  // without a step.
  rig.animator.play("Walk");
  EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), 0.0f);
}

TEST(Animator, ControllerSwapAndReactivationRestartAtTheDefault) {
  Rig rig;
  rig.animator.setTrigger("OpenChest");
  rig.frames(1);
  ASSERT_EQ(rig.animator.getCurrentStateName(), "Open");

  rig.chest.setActive(false);
  rig.frames(1);
  EXPECT_EQ(rig.animator.getCurrentStateName(), "") << "an inactive animator has no state";
  // Activation enters the default state immediately, so the name is checked with no frame in
  // between. Open, the state before deactivation, is not restored.
  rig.chest.setActive(true);
  EXPECT_EQ(rig.animator.getCurrentStateName(), "Closed");

  rig.chest.setActive(false);
  rig.animator.play("Bye");  // remembered for the next activation
  rig.chest.setActive(true);
  EXPECT_EQ(rig.animator.getCurrentStateName(), "Bye");

  auto lanterns = std::make_shared<AnimatorController>("lanterns");
  lanterns->addState("Idle", poseClip("idle", 7, 1, true)).addState("Win", poseClip("win", 8));
  // Leaves a parameter changed on the chest controller, so that the last check can tell whether a
  // swap carries old values over.
  rig.animator.setBool("walk", true);
  // A swap drops the current state and enters the new controller's default at once; the lid
  // follows on the next frame.
  rig.animator.setController(lanterns);
  EXPECT_EQ(rig.animator.getCurrentStateName(), "Idle");
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.lidX(), 7.0f);
  rig.animator.play("Win");
  rig.frames(1);
  EXPECT_FLOAT_EQ(rig.lidX(), 8.0f);
  // If walk were still true here, the any-state transition would pull the chest out of Closed on
  // the next frame.
  rig.animator.setController(chestController());
  EXPECT_EQ(rig.animator.getCurrentStateName(), "Closed");
  EXPECT_FALSE(rig.animator.getBool("walk")) << "parameters start from their defaults";
}

TEST(Animator, CrossFadeBlendsThenSettles) {
  Rig rig;
  auto c = std::make_shared<AnimatorController>("fade");
  c->addState("A", poseClip("a", 0)).addState("B", poseClip("b", 10));
  // Leaves A for B once the float "go" is greater than 0.5.
  AnimatorTransitionDef t{"A", "B", {{"go", ConditionMode::Greater, 0.5f}}};
  // The fade takes 0.2 s, which is ten frames.
  t.duration = 0.2f;
  // The trigger and bool helpers in chestController work without a separate declaration; here the
  // float parameter is declared explicitly before the transition that reads it.
  c->addParameter("go", AnimatorParameterType::Float).addTransition(t);
  rig.animator.setController(c);
  rig.frames(1);
  rig.animator.setFloat("go", 1.0f);
  rig.frames(1);  // enters B, nothing of the fade elapsed
  EXPECT_TRUE(rig.animator.isInTransition());
  EXPECT_FLOAT_EQ(rig.lidX(), 0.0f);
  rig.frames(5);  // 0.1 s of 0.2 s
  // Half of the fade mixes the two poses evenly: 0 * 0.5 + 10 * 0.5 = 5.
  EXPECT_NEAR(rig.lidX(), 5.0f, 1e-3f);
  // Ten frames after entry the fade is complete, so B's pose stands alone and the transition is
  // over.
  rig.frames(5);
  EXPECT_FALSE(rig.animator.isInTransition());
  EXPECT_FLOAT_EQ(rig.lidX(), 10.0f);
}

TEST(Animator, ScaledTimeStopsUnscaledModeKeepsGoing) {
  Rig rig;
  // With a time scale of 0 the world still steps but scaled time stands still, so ten frames leave
  // the state at 0.
  rig.world.time().timeScale = 0.0f;
  rig.animator.play("Walk");
  rig.frames(10);
  EXPECT_FLOAT_EQ(rig.animator.stateTime(), 0.0f);
  rig.animator.setUpdateMode(AnimatorUpdateMode::Unscaled);
  // The mode can change while a state plays. Time then counts from where it stood: ten unscaled
  // frames add 0.2 s.
  rig.frames(10);
  EXPECT_NEAR(rig.animator.stateTime(), 0.2f, 1e-4f);
}

// A component that takes animated values itself.
class Glow : public Component, public Animatable {
  PRECINCT_COMPONENT(Glow)
 public:
  float intensity = 0.0f;
  bool setAnimatedFloat(std::string_view property, float value) override {
    // Returning false tells the caller that the property does not belong to this component.
    if (property != "intensity") return false;
    intensity = value;
    return true;
  }
};

// A component the animation layer knows nothing about, reached through a registered setter.
class Tint : public Component {
  PRECINCT_COMPONENT(Tint)
 public:
  glm::vec4 colour{1};
};

TEST(Animator, PropertyTracksActiveTracksAndEvents) {
  // The two strings are what a clip's track has to name. They are independent of the C++ field,
  // which is spelled "colour", because the lambda does the assignment.
  AnimatedProperties::registerColour<Tint>("Tint", "color",
                                           [](Tint& t, const glm::vec4& c) { t.colour = c; });
  Rig rig;
  Object& badge = rig.world.createObject("Badge", &rig.lid);
  Glow& glow = badge.addComponent<Glow>();
  Tint& tint = badge.addComponent<Tint>();

  auto clip = std::make_shared<AnimationClip>("shine", true);
  // The component name is left empty, and the value still finds Glow, which accepts "intensity".
  // The curve runs from 0 to 2 over one second.
  clip->floatProperty("Lid/Badge", "", "intensity", AnimationCurve::linear(0, 0, 1, 2));
  clip->colourProperty("Lid/Badge", "Tint", "color", {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}});
  clip->active("Lid/Badge", {{0, true}, {0.8f, false}});
  int passes = 0;
  // The counter is captured by reference and outlives every step below, so the event can count
  // passes of the loop.
  clip->addEvent(0.0f, "begin", [&](Object&) { ++passes; });
  auto c = std::make_shared<AnimatorController>("shine");
  c->addState("Shine", clip);
  rig.animator.setController(c);

  // The controller swap has already entered Shine, so all 25 frames advance it. At 0.5 s the
  // intensity is halfway from 0 to 2 and the alpha halfway from 1 to 0.
  rig.frames(25);  // 0.5 s
  EXPECT_NEAR(glow.intensity, 1.0f, 1e-4f);
  EXPECT_NEAR(tint.colour.a, 0.5f, 1e-4f);
  EXPECT_TRUE(badge.activeSelf());
  rig.frames(20);  // 0.9 s
  EXPECT_FALSE(badge.activeSelf()) << "switched off by its track, still found while inactive";
  rig.frames(15);  // 1.2 s: next pass
  // 1.2 s wraps to 0.2 s, where the active track reads true again.
  EXPECT_TRUE(badge.activeSelf());
  EXPECT_EQ(passes, 2) << "once at the start, once at the wrap";

  auto missing = std::make_shared<AnimationClip>("missing");
  // No child of the chest has this name, so the clip's only track has no target. Two frames run to
  // show that the message does not repeat with each one.
  missing->position("Nobody", {{0, {1, 1, 1}}});
  auto m = std::make_shared<AnimatorController>("m");
  m->addState("S", missing);
  rig.animator.setController(m);
  rig.frames(2);
  EXPECT_EQ(rig.logs.count(EngineLogItem::AnimatorNothingToAnimate), 1) << "logged once";
}

}  // namespace
