// The parking-car level in its own scene, played with touches: placement, drawing, driving, the
// returns and their timings, crashes, arrivals (also while paused) and the roof lights.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include <glm/geometric.hpp>

#include "core/FlowTestSupport.h"
#include "minigames/LevelSession.h"
#include "minigames/ParkingCar_LevelManager/LineFollower.h"
#include "minigames/ParkingCar_LevelManager/ParkingCarScene.h"
#include "minigames/ParkingCar_LevelManager/ParkingCar_LevelManager.h"
#include "minigames/ParkingCar_LevelManager/PoliceCarEffects.h"
#include "minigames/kit/GroundPathDrawer.h"
#include "minigames/kit/PathFollower.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFactory.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

using leveltest::kFrame;

// The anchors stretch the button over the full canvas width and the top pivot hangs it down 700
// units from the upper edge, which is enough to cover the finish on screen. A button is used so
// that the UI query has something to report under a finger.
void addHudBar(World& world) {
  Canvas& canvas = makeCanvas(world, "HUD", {.sortOrder = 10});
  makeButton(world, "HudBar", canvas.object(),
             {.anchorMin = {0.0f, 1.0f},
              .anchorMax = {1.0f, 1.0f},
              .pivot = {0.5f, 1.0f},
              .sizeDelta = {0.0f, 700.0f}});
}

class ParkingLevel : public leveltest::LevelSession {
 public:
  // With a HUD: the UI system and a bar of buttons across the top of the screen, over the road.
  explicit ParkingLevel(uint64_t seed = 1, bool hud = false)
      : LevelSession({.seed = seed,
                      .sceneName = "ParkingCar",
                      .build = buildParkingCarScene,
                      .uiSystem = hud,
                      .resetCanvas = true,  // full lives, as after a level load
                      .addSystems = hud ? addHudBar : std::function<void(World&)>(),
                      .firstFrames = 2}) {}  // first-active: placement, title, play

  ParkingCar_LevelManager& level() { return *world().findComponent<ParkingCar_LevelManager>(); }
  GroundPathDrawer& drawer() { return *world().findComponent<GroundPathDrawer>(); }
  LineFollower& follower() { return *world().find("PoliceCar")->getComponent<LineFollower>(); }
  PathFollower& path() { return *world().find("PoliceCar")->getComponent<PathFollower>(); }
  Object& car() { return *world().find("PoliceCar"); }

  using LevelSession::touch;
  // Takes a world point and projects it to the screen, so tests can name places on the road
  // instead of pixels.
  void touch(TouchPhase phase, const glm::vec3& at) { touch(phase, screen(at)); }
  // Finger down on the car (off its centre), through the points, up at the last one.
  void drawLine(const std::vector<glm::vec3>& points, glm::vec3 grab = {0.08f, 0.2f, 0.1f}) {
    // The grab offset keeps the finger away from the car's exact centre, so a line that started at
    // the finger and not at the car would show up in the tests.
    touch(TouchPhase::Began, car().transform().position() + grab);
    for (const glm::vec3& p : points) touch(TouchPhase::Moved, p);
    // With no points the finger lifts on the car itself, which leaves a line holding nothing but
    // its start.
    touch(TouchPhase::Ended, points.empty() ? car().transform().position() : points.back());
  }
};

// Points every `spacing` from a to b, b included.
std::vector<glm::vec3> along(const glm::vec3& a, const glm::vec3& b, float spacing = 0.2f) {
  std::vector<glm::vec3> out;
  // Rounding up keeps the gaps at or below the spacing: 0.5 at 0.2 gives 3 steps of about 0.167.
  // The minimum of one step avoids a division by zero when a equals b and still returns b.
  const int n = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / spacing)));
  // Counting from 1 leaves a out, so legs can be joined end to end without a doubled point.
  for (int i = 1; i <= n; ++i) out.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)));
  return out;
}

float yawDegrees(const glm::quat& q) { return quatToEuler(q).y; }

}  // namespace

// Twelve seeds are played because one run shows just one draw. The two sets collect what was seen,
// and the checks after the loop fail if the finish stayed on one side or the cone groups kept one
// orientation.
TEST(ParkingCarLevel, PlacementPutsTheFinishAtPlusOrMinusOffsetAndTurnsConeGroupsByAQuarter) {
  std::set<float> finishXs;
  std::set<int> turns;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    ParkingLevel run(seed);
    Object& line = *run.world().find("EndLine");
    const glm::vec3 p = line.transform().localPosition();
    EXPECT_TRUE(p.x == 0.13f || p.x == -0.13f) << p.x;
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 2.45f);
    finishXs.insert(p.x);
    for (auto& holder : run.level().conesHolders) {
      // Only a turn about the group's own vertical axis, by exactly 0 or 90 degrees.
      const glm::vec3 euler = holder->transform().localEulerAngles();
      // Adding 1 before the wrap and taking it off after it folds angles just below a full turn to
      // just below zero: 359.9999 becomes -0.0001, which passes the tolerance.
      EXPECT_NEAR(std::fmod(euler.x + 1.0f, 360.0f) - 1.0f, 0.0f, 1e-3f);
      EXPECT_NEAR(std::fmod(euler.z + 1.0f, 360.0f) - 1.0f, 0.0f, 1e-3f);
      // The extra 360 makes a negative yaw positive before the same wrap, so -90 comes out as 270
      // and a tiny negative angle stays near zero.
      const float yaw = std::fmod(euler.y + 360.0f + 1.0f, 360.0f) - 1.0f;
      const bool straight = std::abs(yaw) < 1e-3f;
      // A quarter turn the other way reads as 270, so both readings count as turned.
      const bool turned = std::abs(std::abs(yaw) - 90.0f) < 1e-3f || std::abs(yaw - 270.0f) < 1e-3f;
      EXPECT_TRUE(straight || turned) << yaw;
      turns.insert(turned ? 1 : 0);
    }
    EXPECT_TRUE(run.level().isPlaying);
    EXPECT_TRUE(run.drawer().draw);
  }
  EXPECT_EQ(finishXs.size(), 2u);
  EXPECT_EQ(turns.size(), 2u);
}

// The steps 0.09 and 0.15 bracket the drawer's minimum distance between points without fixing its
// exact value.
TEST(ParkingCarLevel, LineStartsAtTheStartPointAndRejectsPointsWithinTheThreshold) {
  ParkingLevel run;
  const glm::vec3 start = run.car().transform().position();
  run.touch(TouchPhase::Began, start + glm::vec3(0.1f, 0.2f, 0.15f));  // off the car's centre
  ASSERT_TRUE(run.drawer().touchBegan());
  EXPECT_EQ(run.drawer().def.line->positionCount(), 1);
  // The line begins at the car's position although the finger went down beside it.
  EXPECT_EQ(run.drawer().def.line->getPosition(0), start);

  struct Case {
    float step;
    bool added;
  };
  for (const Case& c : {Case{0.05f, false}, Case{0.09f, false}, Case{0.15f, true}, Case{0.3f, true}}) {
    const int before = run.drawer().positionsCount();
    // The last point is read again for each case, since an accepted point moves it and a rejected
    // one doesn't. The 0.09 step is therefore measured from the start, not from the rejected 0.05
    // point.
    const glm::vec3 last = run.drawer().lastPos();
    run.touch(TouchPhase::Moved, last + glm::vec3(c.step, 0.0f, 0.0f));
    EXPECT_EQ(run.drawer().positionsCount(), before + (c.added ? 1 : 0)) << c.step;
    // The visible line and the drawer's own point list must stay the same length after rejected
    // points as well.
    EXPECT_EQ(run.drawer().def.line->positionCount(), run.drawer().positionsCount());
  }
}

TEST(ParkingCarLevel, ATouchOffTheCarDrawsNothing) {
  ParkingLevel run;
  const glm::vec3 start = run.car().transform().position();
  // A press 0.8 to the side misses the car, and the later moves must not start a line on their
  // own.
  run.touch(TouchPhase::Began, start + glm::vec3(0.8f, 0.0f, 0.0f));
  run.touch(TouchPhase::Moved, start + glm::vec3(1.0f, 0.0f, 0.3f));
  run.touch(TouchPhase::Ended, start + glm::vec3(1.0f, 0.0f, 0.3f));
  EXPECT_FALSE(run.drawer().touchBegan());
  EXPECT_EQ(run.drawer().def.line->positionCount(), 0);
  EXPECT_FALSE(run.follower().enabled());
  // A missed press doesn't use up the permission to draw, so the player can try again.
  EXPECT_TRUE(run.drawer().draw);
}

// The expected times are a 0.5 s wait and a 0.75 s glide, 1.25 s in all. The checks fall 0.45 s
// after the stop (waiting), at 0.95 s (gliding) and at 1.30 s (home), each clear of a boundary so
// that a frame of rounding doesn't matter.
TEST(ParkingCarLevel, ALineThatEndsShortDrivesToItsEndThenGlidesBackAfterHalfASecondAndThreeQuarters) {
  ParkingLevel run;
  const glm::vec3 start = run.car().transform().position();
  run.drawLine({start + glm::vec3(0.6f, 0.0f, 0.0f)});  // two points: start and the ground hit
  ASSERT_EQ(run.path().wayPoints().size(), 2u);
  const glm::vec3 end = run.path().wayPoints().back();
  EXPECT_FALSE(run.drawer().draw);
  // The first segment already has a heading: the car turns toward +x, a quarter turn away.
  EXPECT_NEAR(yawDegrees(run.path().nextRotation()), 90.0f, 1e-3f);

  int frames = 0;
  while (run.path().moving() && frames < 120) run.step(), ++frames;
  EXPECT_EQ(run.car().transform().position(), end);  // the move lands exactly on the point
  // At 2 units per second the 0.6 stretch takes 0.3 s, about 18 frames at sixty a second, and two
  // frames either way are allowed.
  EXPECT_NEAR(frames, 0.6f / 2.0f / kFrame, 2.0f);
  // The turn is gradual, so the test asks for some yaw toward +x and not for the full quarter
  // turn.
  EXPECT_GT(yawDegrees(run.car().transform().rotation()), 0.5f);

  run.stepSeconds(0.45f);
  EXPECT_EQ(run.car().transform().position(), end);  // still waiting
  run.stepSeconds(0.5f);
  EXPECT_GT(glm::distance(run.car().transform().position(), end), 0.1f);  // gliding
  EXPECT_FALSE(run.drawer().draw);
  run.stepSeconds(0.35f);
  EXPECT_EQ(run.car().transform().position(), start);
  EXPECT_TRUE(run.drawer().draw);
  EXPECT_FALSE(run.follower().enabled());
  EXPECT_EQ(run.drawer().def.line->positionCount(), 0);
  EXPECT_TRUE(run.level().isPlaying);  // no life lost: play goes on
}

TEST(ParkingCarLevel, AOnePointLineIsUsedUpAndTheCarCanBeRedrawn) {
  ParkingLevel run;
  const glm::vec3 start = run.car().transform().position();
  // Press and lift on the car leave a single point: the follower is switched on but there is no
  // segment to drive.
  run.drawLine({});
  EXPECT_TRUE(run.follower().enabled());
  EXPECT_FALSE(run.path().moving());
  // This is longer than the 1.25 s of wait and glide, so the usual return has to hand drawing back
  // even though the car never moved.
  run.stepSeconds(1.35f);
  EXPECT_TRUE(run.drawer().draw);
  EXPECT_FALSE(run.follower().enabled());
  EXPECT_EQ(run.car().transform().position(), start);
  // And the next line drives.
  run.drawLine({start + glm::vec3(0.5f, 0.0f, 0.0f)});
  EXPECT_TRUE(run.path().moving());
}

// With two of the three lives gone beforehand, a single crash ends the level, and the return of
// the car can be watched after the loss.
TEST(ParkingCarLevel, ACrashOnTheLastLifeLosesAndTheCarComesBackButCannotDraw) {
  ParkingLevel run;
  flowtest::TraceRecorder trace;
  run.ui().DecreaseLive();  // down to the last life
  run.ui().DecreaseLive();
  const glm::vec3 start = run.car().transform().position();
  Object* cone = run.world().find("ConesLow")->children()[1];
  const glm::vec3 target = cone->transform().position();
  // The line runs 0.4 beyond the cone, so the car drives into it instead of stopping short in
  // front of it.
  run.drawLine(along(start, target + glm::normalize(target - start) * 0.4f));
  int frames = 0;
  while (run.level().isPlaying && frames < 240) run.step(), ++frames;
  ASSERT_FALSE(run.level().isPlaying);
  // The crash hands the body over to the physics simulation; the return must make it kinematic
  // again, which is checked further down.
  EXPECT_FALSE(run.car().getComponent<Rigidbody>()->isKinematic());
  EXPECT_EQ(trace.named("loss").size(), 1u);
  bool longVibration = false;
  for (const auto& e : trace.named("vibrate")) longVibration |= e["ms"] == 300;
  EXPECT_TRUE(longVibration);

  run.stepSeconds(1.55f);
  EXPECT_EQ(run.car().transform().position(), start);
  EXPECT_TRUE(run.car().getComponent<Rigidbody>()->isKinematic());
  // Drawing is enabled again by the return, yet the next line is refused. The drawer's flag alone
  // is thus not enough to start a line: the level must be playing too.
  EXPECT_TRUE(run.drawer().draw);
  run.drawLine({start + glm::vec3(0.5f, 0.0f, 0.0f)});
  EXPECT_EQ(run.drawer().def.line->positionCount(), 0);
  EXPECT_FALSE(run.follower().enabled());
}

namespace {

// Up the right edge of the road, clear of every cone group in either orientation, into the finish.
std::vector<glm::vec3> routeToFinish(ParkingLevel& run) {
  const glm::vec3 start = run.car().transform().position();
  // The finish is read from the scene because its x is drawn for each level, at 0.13 to either
  // side.
  const glm::vec3 finish = run.world().find("EndLine")->transform().position();
  // The route has three legs: out to x = 1.3 before the cones, straight up to z = 2.1, then across
  // to the finish. The cone groups turn by seed, so the long leg has to stay clear of both
  // orientations.
  std::vector<glm::vec3> points = along(start, {1.3f, 0.0f, -2.2f});
  for (const glm::vec3& p : along({1.3f, 0.0f, -2.2f}, {1.3f, 0.0f, 2.1f})) points.push_back(p);
  for (const glm::vec3& p : along({1.3f, 0.0f, 2.1f}, finish)) points.push_back(p);
  return points;
}

}  // namespace

TEST(ParkingCarLevel, AnArrivalWinsAtOnceAndTheCarSettlesOnTheFinishLine) {
  ParkingLevel run;
  flowtest::TraceRecorder trace;
  run.drawLine(routeToFinish(run));
  // The frame limit ends the loop if the car never arrives, and the assertion after it then
  // reports the failure.
  int frames = 0;
  while (run.level().isPlaying && frames < 600) run.step(), ++frames;
  ASSERT_FALSE(run.level().isPlaying);
  EXPECT_EQ(run.level().currentCars, 1);
  EXPECT_TRUE(run.level().endParticles->isPlaying());
  EXPECT_EQ(trace.named("win").size(), 1u);
  bool shortVibration = false;
  // An arrival gives a 75 ms vibration, which tells it apart from the 300 ms of a crash.
  for (const auto& e : trace.named("vibrate")) shortVibration |= e["ms"] == 75;
  EXPECT_TRUE(shortVibration);
  // The win comes at the moment of arrival, while the car still needs time to slide and turn onto
  // the line, so its final pose is checked only after this wait.
  run.stepSeconds(0.8f);
  const Transform& line = run.world().find("EndLine")->transform();
  EXPECT_LT(glm::distance(run.car().transform().position(), line.position()), 1e-4f);
  EXPECT_LT(angleBetween(run.car().transform().rotation(), line.rotation()), 0.01f);
  EXPECT_FALSE(run.drawer().draw);
}

// A pause stops the level from taking reports but not the car from driving. The arrival is held,
// changes neither the count nor the state, and is delivered on resume.
TEST(ParkingCarLevel, AnArrivalWhilePausedCountsWhenPlayResumes) {
  ParkingLevel run;
  flowtest::TraceRecorder trace;
  run.drawLine(routeToFinish(run));
  // The pause comes after the line is finished, so the car is already under way when it begins.
  run.level().PauseLevelPlaying();  // the chest screen opens while the car drives
  int frames = 0;
  while (run.level().heldReportCount() == 0 && frames < 600) run.step(), ++frames;
  ASSERT_EQ(run.level().heldReportCount(), 1u);
  EXPECT_EQ(run.level().state(), LevelState::Paused);
  // Another second passes to show that the held report doesn't slip through while the level is
  // still paused.
  run.stepSeconds(1.0f);
  EXPECT_TRUE(trace.named("win").empty());
  EXPECT_EQ(run.level().currentCars, 0);
  // The win is read without a further step, so resuming has to deliver held reports within the
  // call itself.
  run.level().ResumeLevelPlaying();
  EXPECT_EQ(trace.named("win").size(), 1u);
  EXPECT_EQ(run.level().currentCars, 1);
  EXPECT_EQ(run.level().state(), LevelState::Won);
  EXPECT_FALSE(run.level().isPlaying);
}

TEST(ParkingCarLevel, TheRoofLightsFadeOutAndInTogetherOnceASecond) {
  ParkingLevel run;
  PoliceCarEffects& fx = *run.car().getComponent<PoliceCarEffects>();
  // The level has already run its first frames, so the fade is at an unknown point until the
  // component is switched off and on.
  fx.setEnabled(false);
  fx.setEnabled(true);  // restart the cycle now: its first frame already applies one frame time
  struct Sample {
    int frames;  // after the restart
    float alpha;
  };
  int done = 0;
  // Alpha falls by 2 per second for half a second and then climbs back. The restart already used
  // one frame, so sample 15 is 16 frames in: 1 - 2 * 16 / 60 is about 0.467, the same as 0.5 minus
  // two frame times.
  for (const Sample& s : {Sample{0, 1.0f - 2.0f * kFrame}, Sample{15, 0.5f - 2.0f * kFrame}, Sample{29, 0.0f},
                          Sample{44, 0.5f}, Sample{59, 1.0f}, Sample{74, 0.5f}}) {
    // Sample frames count from the restart, so only the difference from the previous sample is
    // stepped.
    run.step(s.frames - done);
    done = s.frames;
    const glm::vec4 red = fx.redlight->color();
    const glm::vec4 blue = fx.blueLight->color();
    // One frame changes alpha by about 0.033, so the tolerance forgives a single frame and no
    // more.
    EXPECT_NEAR(red.a, s.alpha, 0.04f) << s.frames;
    EXPECT_FLOAT_EQ(red.a, blue.a);
    EXPECT_EQ(glm::vec3(red), glm::vec3(1, 0, 0));
    EXPECT_EQ(glm::vec3(blue), glm::vec3(0, 0, 1));
  }
}

TEST(ParkingCarLevel, ACancelledTouchFinishesTheLineAndTouchesOverTheHudDrawNothing) {
  {
    ParkingLevel run;
    const glm::vec3 start = run.car().transform().position();
    run.touch(TouchPhase::Began, start + glm::vec3(0.0f, 0.2f, 0.0f));
    run.touch(TouchPhase::Moved, start + glm::vec3(0.5f, 0.0f, 0.0f));
    // A cancel by the system must end the line just as a lift does, or the car would be left with
    // a half-drawn line and never set off.
    run.touch(TouchPhase::Canceled, start + glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_TRUE(run.follower().enabled());
    EXPECT_TRUE(run.path().moving());
    EXPECT_FALSE(run.drawer().draw);
  }
  {
    ParkingLevel run;
    // The query claims every screen point for the UI, so even a press straight on the car has to
    // be ignored.
    run.world().input().setOverUiQuery([](glm::vec2) { return true; });
    const glm::vec3 start = run.car().transform().position();
    run.drawLine({start + glm::vec3(0.5f, 0.0f, 0.0f)});
    EXPECT_FALSE(run.drawer().touchBegan());
    EXPECT_EQ(run.drawer().def.line->positionCount(), 0);
    EXPECT_FALSE(run.follower().enabled());
  }
}

// What counts is where a press begins. One that starts on the car may cross the bar and lift
// there, while one that starts on the bar stays refused even when it later moves over the car.
TEST(ParkingCarLevel, ALineLiftedOverTheHudSendsTheCarAndAPressBegunOnTheHudDrawsNothing) {
  {
    ParkingLevel run(1, true);
    // This guards the setup: if the bar didn't cover the finish, the rest would pass without
    // testing anything.
    ASSERT_TRUE(run.world().input().isOverUi(run.screen({0.0f, 0.0f, 2.45f})));  // the bar covers the finish
    const glm::vec3 start = run.car().transform().position();
    const glm::vec3 finish = run.world().find("EndLine")->transform().position();
    run.drawLine(along(start + glm::vec3(0.6f, 0.0f, 0.0f), finish));  // lifted over the bar
    EXPECT_FALSE(run.drawer().touchBegan());
    EXPECT_GT(run.drawer().def.line->positionCount(), 10);
    EXPECT_TRUE(run.path().moving());
  }
  // A new level is needed, since the line drawn above has already sent its car off.
  ParkingLevel fresh(1, true);
  const glm::vec3 start = fresh.car().transform().position();
  const glm::vec3 finish = fresh.world().find("EndLine")->transform().position();
  fresh.touch(TouchPhase::Began, finish);  // on the bar
  // The finger slides from the bar onto the car, where a drawer that looked at the present
  // position alone would start a line.
  fresh.touch(TouchPhase::Moved, fresh.car().transform().position() + glm::vec3(0.0f, 0.2f, 0.0f));
  fresh.touch(TouchPhase::Moved, start + glm::vec3(0.5f, 0.0f, 0.0f));
  fresh.touch(TouchPhase::Ended, start + glm::vec3(0.5f, 0.0f, 0.0f));
  EXPECT_EQ(fresh.drawer().def.line->positionCount(), 0);
  EXPECT_FALSE(fresh.follower().enabled());
  EXPECT_TRUE(fresh.drawer().draw);
}
