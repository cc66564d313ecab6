// The helicopter-rescue level in its own scene: the spline through few values, the flight and its
// height band, rescues and the end of the level (also twice in one frame), floats, and the rope.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "core/FlowTestSupport.h"
#include "minigames/Helicopter_LevelManager/CatmullRomSpline.h"
#include "minigames/Helicopter_LevelManager/FloatBoat.h"
#include "minigames/Helicopter_LevelManager/HeliRopeDetection.h"
#include "minigames/Helicopter_LevelManager/HelicopterController.h"
#include "minigames/Helicopter_LevelManager/HelicopterScene.h"
#include "minigames/Helicopter_LevelManager/Helicopter_LevelManager.h"
#include "minigames/Helicopter_LevelManager/RopeController.h"
#include "minigames/LevelSession.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

using leveltest::kFrame;

class RescueLevel : public leveltest::LevelSession {
 public:
  RescueLevel()
      : LevelSession({.sceneName = "Helicopter", .build = buildHelicopterScene, .resetCanvas = true}) {}

  Helicopter_LevelManager& level() { return *world().findComponent<Helicopter_LevelManager>(); }
  HelicopterController& heli() { return *world().findComponent<HelicopterController>(); }
  RopeController& rope() { return *world().findComponent<RopeController>(); }
  std::vector<Object*> named(const char* name) {
    std::vector<Object*> out;
    for (Object* o : world().objects())
      if (o->name() == name && o->activeInHierarchy()) out.push_back(o);
    return out;
  }
  Object& hook() { return *world().find("Hook"); }
  Object& firstPerson() { return *named("PersonTrigger").front(); }
  // Puts the helicopter where its hook sits on `at`.
  void hookOnto(const glm::vec3& at) {
    Transform& h = heli().transform();
    h.setPosition(h.position() + (at - hook().transform().position()));
  }
  void hold(bool down) { touch(down ? TouchPhase::Began : TouchPhase::Ended, {540.0f, 300.0f}); }
};

}  // namespace

TEST(CatmullRomSpline, AnswersForAnyNumberOfValuesAndPassesThroughThem) {
  struct Case {
    std::vector<float> values;
    float at;
    float expected;
  };
  const std::vector<float> five{1.0f, 3.0f, 2.0f, 5.0f, 4.0f};
  const Case cases[] = {
      {{}, 0.5f, 0.0f},  // nothing to read
      {{2.5f}, 0.7f, 2.5f},
      {{2.5f}, -3.0f, 2.5f},  // one value: a constant
      {{1.0f, 3.0f}, 0.25f, 1.5f},
      {{1.0f, 3.0f}, 9.0f, 3.0f},  // two: a straight line, clamped
      {five, 0.0f, 1.0f},
      {five, 4.0f, 4.0f},  // the ends
      {five, 1.0f, 3.0f},
      {five, 2.0f, 2.0f},
      {five, 3.0f, 5.0f},  // whole positions
      {five, -2.0f, 1.0f},
      {five, 7.5f, 4.0f},           // clamped outside
      {five, std::nanf(""), 1.0f},  // not a number reads as the start
  };
  for (const Case& c : cases) {
    const CatmullRomSpline spline(c.values);
    EXPECT_NEAR(spline.GetValue(c.at), c.expected, 1e-5f) << c.values.size() << " values at " << c.at;
  }
  // Three values, the fewest with curvature: smooth through the middle one.
  const std::vector<float> three{0.0f, 1.0f, 0.0f};
  const CatmullRomSpline arc(three);
  EXPECT_GT(arc.GetValue(0.5f), 0.5f);
  EXPECT_NEAR(arc.GetValue(0.9f), arc.GetValue(1.1f), 1e-4f);
}

TEST(Helicopter, HoldingSinksAtItsSpeedWithinTheBandAndLettingGoClimbs) {
  RescueLevel t;
  HelicopterController& heli = t.heli();
  const float top = heli.transform().localPosition().y;
  t.hold(true);
  t.stepSeconds(1.0f);
  EXPECT_NEAR(top - heli.transform().localPosition().y, heli.verticalSpeed * 1.0f, 0.03f);
  t.stepSeconds(5.0f);
  EXPECT_FLOAT_EQ(heli.transform().localPosition().y, heli.movingRange.x);
  t.hold(false);
  t.stepSeconds(0.5f);
  EXPECT_NEAR(heli.transform().localPosition().y - heli.movingRange.x, heli.verticalSpeed * 0.5f, 0.03f);
}

TEST(Helicopter, TheEndOfTheFlightWinsOnceAndTheHelicopterClimbs) {
  RescueLevel t;
  flowtest::TraceRecorder trace;
  HelicopterController& heli = t.heli();
  const float seconds = 1.0f / heli.HeliSpeed;
  t.stepSeconds(seconds - 1.2f);
  EXPECT_FALSE(t.level().ended());
  t.hold(true);  // sink, so the end climb shows in full
  for (int f = 0; f < 120 && !t.level().ended(); ++f) t.step();
  EXPECT_EQ(t.level().state(), LevelState::Won);
  EXPECT_GT(heli.movingFloat, 1.0f);
  EXPECT_LT(heli.movingFloat, 1.0f + 2.0f * kFrame * heli.HeliSpeed);  // the first frame past the end
  EXPECT_EQ(t.level().currentTargets, 0);
  EXPECT_FLOAT_EQ(heli.transform().position().x, heli.endpoint->transform().position().x);
  const float low = heli.transform().localPosition().y;
  t.stepSeconds(1.0f);  // still holding: the climb wins over the finger
  EXPECT_NEAR(heli.transform().localPosition().y - low,
              heli.verticalSpeed * HelicopterController::kEndClimbSeconds, 0.05f);
  // A third rescue in the same frame as the flight's end completes the level a second time: nothing more.
  t.level().LevelCompleted();
  EXPECT_EQ(trace.named("win").size(), 1u);
}

TEST(Helicopter, TheHookGrabsAPersonOnceWhoHangsThenIsPulledInAndCounts) {
  RescueLevel t;
  Object& reach = t.firstPerson();
  Object& person = *reach.parent();
  HeliRopeDetection& detection = *reach.getComponent<HeliRopeDetection>();
  t.hookOnto(reach.transform().position());
  t.step(2);
  ASSERT_TRUE(detection.done);
  EXPECT_EQ(person.parent(), t.heli().holdJoint.get());
  EXPECT_EQ(person.transform().localPosition(), detection.holdPos);
  EXPECT_EQ(t.level().currentTargets, 1);
  EXPECT_NEAR(t.ui().sliderValue, 1.0f / 3.0f, 1e-6f);
  t.stepSeconds(0.4f);
  EXPECT_EQ(person.transform().localPosition(), detection.holdPos);  // hanging for half a second
  t.stepSeconds(0.9f);
  EXPECT_GT(person.transform().localPosition().y, detection.holdPos.y);
  EXPECT_TRUE(person.activeSelf());
  t.stepSeconds(0.8f);
  EXPECT_FALSE(person.activeSelf());  // inside, two seconds after the grab
  EXPECT_EQ(t.level().currentTargets, 1);
}

TEST(Helicopter, ThreeRescuesWinAndNobodyIsTakenAfterTheEnd) {
  RescueLevel t;
  flowtest::TraceRecorder trace;
  std::vector<Object*> people = t.named("PersonTrigger");
  ASSERT_EQ(people.size(), 3u);
  // Two rescues, then the level ends by its flight: the third person is left alone.
  for (int i = 0; i < 2; ++i) {
    t.hookOnto(people[static_cast<size_t>(i)]->transform().position());
    t.step(2);
  }
  EXPECT_EQ(t.level().currentTargets, 2);
  t.heli().movingFloat = 1.0f;
  t.step(1);
  ASSERT_EQ(t.level().state(), LevelState::Won);
  HeliRopeDetection& last = *people[2]->getComponent<HeliRopeDetection>();
  t.hookOnto(people[2]->transform().position());
  t.step(2);
  EXPECT_FALSE(last.done);
  EXPECT_EQ(people[2]->parent()->parent()->name(), "Float");
  EXPECT_EQ(t.level().currentTargets, 2);
  EXPECT_EQ(trace.named("win").size(), 1u);
}

TEST(FloatBoat, RestsAtTheWaterLevelAndFallsFreelyAboveItsFloatHeight) {
  RescueLevel t;
  FloatBoat& boat = *t.named("Float").front()->getComponent<FloatBoat>();
  boat.randomRange = {0.0f, 0.0f};
  Transform& at = boat.rg->object().transform();
  // Undisturbed, the lift of a unit mass at the surface (factor 1) carries exactly its weight.
  t.stepSeconds(4.0f);
  EXPECT_NEAR(at.position().y, boat.waterLevel, 0.02f);
  EXPECT_NEAR(boat.forceFactor, 1.0f, 0.07f);
  // Dropped from a metre above its float height: no lift until it gets there.
  at.setPosition({at.position().x, boat.waterLevel + boat.floatHeight + 1.0f, at.position().z});
  boat.rg->setVelocity(glm::vec3(0.0f));
  t.step(2);  // the body takes the moved transform
  boat.rg->setVelocity(glm::vec3(0.0f));
  t.stepSeconds(0.2f);
  EXPECT_LT(boat.forceFactor, 0.0f);
  EXPECT_NEAR(boat.rg->velocity().y, -9.81f * 0.2f, 0.25f);
}

TEST(Rope, EightyFragmentsStayOnTheirLineThroughTheWholeFlight) {
  RescueLevel t;
  RopeController& rope = t.rope();
  ASSERT_EQ(rope.fragments.size(), 80u);
  const LineRenderer& line = *rope.object().getComponent<LineRenderer>();
  EXPECT_EQ(line.positionCount(), 317);
  Object& winch = *t.world().find("Winch");
  float worst = 0.0f;
  // Sink and climb all the way across: the moves that shake a rope most.
  for (int leg = 0; leg < 8; ++leg) {
    t.hold(leg % 2 == 0);
    for (int f = 0; f < 110; ++f) {
      t.step();
      const glm::vec3 a = winch.transform().position(), b = t.hook().transform().position();
      for (const auto& piece : rope.fragments) {
        const glm::vec3 p = piece->transform().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        const float k = glm::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        worst = std::max(worst, glm::distance(p, a + (b - a) * k));
      }
    }
  }
  EXPECT_LT(worst, 0.25f) << "the rope swings, but stays a rope";
  EXPECT_NEAR(glm::distance(line.getPosition(0), rope.fragments.front()->transform().position()), 0.0f,
              1e-5f);
  EXPECT_NEAR(glm::distance(line.getPosition(316), rope.fragments.back()->transform().position()), 0.0f,
              1e-5f);
}

TEST(Rope, TakenInFragmentsWaitAtTheAnchorNotAtTheOrigin) {
  RescueLevel t;
  RopeController& rope = t.rope();
  rope.isupdate = true;
  t.world().input().pushKey(Key::Down, true);
  t.stepSeconds(1.0f);  // 20 fragments a second
  EXPECT_NEAR(rope.activeFragmentCount, 60.0f, 1.5f);
  const glm::vec3 anchor = t.world().find("Winch")->transform().position();
  int in = 0;
  for (int j = 0; j < rope.fragmentCount; ++j) {
    if (!RopeController::takenIn(j, rope.fragmentCount, rope.activeFragmentCount)) continue;
    ++in;
    EXPECT_NEAR(glm::distance(rope.fragments[static_cast<size_t>(j)]->transform().position(), anchor), 0.0f,
                0.05f)
        << j;
  }
  EXPECT_GE(in, 20);
}
