// The traffic-control level in its own scene, played with touches: placement, the free-point draw,
// drawing, the start and reset buttons, arrivals, crashes, short paths and the chest-screen pause.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include <glm/geometric.hpp>

#include "core/FlowTestSupport.h"
#include "minigames/LevelSession.h"
#include "minigames/TrafficControl_LevelManager/TrafficCarMover.h"
#include "minigames/TrafficControl_LevelManager/TrafficCarPath.h"
#include "minigames/TrafficControl_LevelManager/TrafficControlScene.h"
#include "minigames/TrafficControl_LevelManager/TrafficControl_LevelManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/ui/UISystem.h"
#include "ui/UIManager.h"

using namespace platform;
using trafficscene::spawnPoint;

namespace {

using leveltest::vibrations;

class TrafficLevel : public leveltest::LevelSession {
 public:
  // `beforeStart` sees the level after its scene is built and before its first frame.
  explicit TrafficLevel(uint64_t seed = 1, std::function<void(TrafficControl_LevelManager&)> beforeStart = {})
      : LevelSession({.seed = seed,
                      .buildIndex = 2,
                      .sceneName = "TrafficControl",
                      .build = buildTrafficControlScene,
                      .uiSystem = true,
                      .beforeFirstFrame = leveltest::onLevel(beforeStart),
                      .firstFrames = 2}) {}  // first-active: title, placement, play

  TrafficControl_LevelManager& level() { return *world().findComponent<TrafficControl_LevelManager>(); }
  TrafficCarPath& path(int i) { return *level().trafficCarPaths[static_cast<size_t>(i)]; }
  TrafficCarMover& mover(int i) { return *path(i).trafficCarMover; }
  Object& car(int i) { return *path(i).carPoint; }
  bool startUsable() { return level().startButton->interactable(); }
  bool resetUsable() { return level().resetButton->interactable(); }

  // Moves both cars and arrows off the junction, so a car placed anew meets nothing standing there.
  void clearJunction() {
    for (int i = 0; i < 2; ++i) {
      car(i).transform().setPosition({-8.0f, 0.0f, 6.0f + 2.0f * static_cast<float>(i)});
      path(i).target()->transform().setPosition({8.0f, 0.0f, 6.0f + 2.0f * static_cast<float>(i)});
    }
    step(3);
  }
  // Puts car i on `from` (turned to face left when it starts on the right) and its arrow on `to`.
  void place(int i, const glm::vec3& from, const glm::vec3& to, bool right) {
    for (Object* o : {&car(i), path(i).target()}) o->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    path(i).ChangePos(from, to, right);
    step(3);  // ray casts see bodies as of the last physics step
  }

  // Finger down on car i, through the points, up at the last one.
  void drawPath(int i, const std::vector<glm::vec3>& points) {
    const glm::vec3 grab = car(i).transform().position() + glm::vec3(0.05f, 0.2f, 0.05f);
    touch(TouchPhase::Began, screen(grab));
    for (const glm::vec3& p : points) touch(TouchPhase::Moved, screen(p));
    touch(TouchPhase::Ended, screen(points.empty() ? grab : points.back()));
  }
  void press(const char* button) {
    const std::optional<glm::vec2> at = world().input().resolvePress(button);
    ASSERT_TRUE(at) << button;
    touch(TouchPhase::Began, *at);
    touch(TouchPhase::Ended, *at);
  }
};

// Points every `spacing` through the corners, the first corner excluded.
std::vector<glm::vec3> along(const std::vector<glm::vec3>& corners, float spacing = 0.2f) {
  std::vector<glm::vec3> out;
  for (size_t c = 1; c < corners.size(); ++c) {
    const glm::vec3 a = corners[c - 1], b = corners[c];
    const int n = std::max(1, static_cast<int>(std::ceil(glm::distance(a, b) / spacing)));
    for (int i = 1; i <= n; ++i) out.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)));
  }
  return out;
}

const glm::vec3 kTopLeft = spawnPoint(false, 0), kLeft = spawnPoint(false, 1),
                kBottomLeft = spawnPoint(false, 2);
const glm::vec3 kTopRight = spawnPoint(true, 0), kRight = spawnPoint(true, 1),
                kBottomRight = spawnPoint(true, 2);
const glm::vec3 kPast{0.5f, 0.0f, 0.0f};  // a little beyond a right-hand arrow, so the car surely meets it

// Red along the top to the top-right arrow, blue along the bottom to the bottom-right one: no crossing.
void placeApart(TrafficLevel& run) {
  run.clearJunction();
  run.place(0, kTopLeft, kTopRight, false);
  run.place(1, kBottomLeft, kBottomRight, false);
}
void drawApart(TrafficLevel& run) {
  run.drawPath(0, along({kTopLeft, kTopRight + kPast}));
  run.drawPath(1, along({kBottomLeft, kBottomRight + kPast}));
}

}  // namespace

TEST(TrafficControlLevel, PlacementTakesDistinctPointsWithEachArrowOppositeAndRightCarsTurned) {
  std::set<bool> sides;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    TrafficLevel run(seed);
    EXPECT_EQ(run.ui().titleText, "Draw Path To Move Cars To Arrow");
    EXPECT_TRUE(run.ui().sliderEnabled);
    EXPECT_TRUE(run.level().isPlaying);
    EXPECT_FALSE(run.startUsable());
    EXPECT_FALSE(run.resetUsable());
    std::vector<glm::vec3> taken;
    for (int i = 0; i < 2; ++i) {
      const glm::vec3 car = run.car(i).transform().position();
      const glm::vec3 arrow = run.path(i).target()->transform().position();
      const bool right = car.x > 0.0f;
      sides.insert(right);
      EXPECT_LT(car.x * arrow.x, 0.0f) << "the arrow stands on the other side";
      const float yaw = std::fmod(quatToEuler(run.car(i).transform().rotation()).y + 360.0f, 360.0f);
      const float arrowYaw =
          std::fmod(quatToEuler(run.path(i).target()->transform().rotation()).y + 360.0f, 360.0f);
      EXPECT_NEAR(yaw, right ? 270.0f : 90.0f, 1e-3f);
      EXPECT_NEAR(arrowYaw, yaw, 1e-3f);
      taken.push_back(car);
      taken.push_back(arrow);
    }
    for (size_t a = 0; a < taken.size(); ++a) {
      for (size_t b = a + 1; b < taken.size(); ++b) EXPECT_GT(glm::distance(taken[a], taken[b]), 1.0f);
    }
    // Colours: the arrow in the car's colour, the line from it to half-way to white.
    const TrafficCarPath& p = run.path(0);
    EXPECT_EQ(p.targetSprite->color(), p.CarColor);
    EXPECT_EQ(p.lineRenderer->colorGradient().evaluate(0.0f), p.CarColor);
    EXPECT_EQ(p.lineRenderer->colorGradient().evaluate(1.0f), (p.CarColor + glm::vec4(1.0f)) * 0.5f);
  }
  EXPECT_EQ(sides.size(), 2u);
}

TEST(TrafficControlLevel, FreePointDrawTakesEveryPointOfATwoPointSideAndSkipsACarWhenNoneIsLeft) {
  struct Case {
    int leftFree, rightFree;
    int placed;  // cars moved onto the junction
  };
  for (const Case c : {Case{2, 2, 2}, Case{1, 1, 1}, Case{0, 3, 0}}) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      LogCapture log;
      TrafficLevel run(seed, [&](TrafficControl_LevelManager& level) {
        for (int i = c.leftFree; i < 3; ++i) level.leftPoints[static_cast<size_t>(i)].isFull = true;
        for (int i = c.rightFree; i < 3; ++i) level.rightPoints[static_cast<size_t>(i)].isFull = true;
      });
      int placed = 0;
      for (int i = 0; i < 2; ++i) placed += std::abs(run.car(i).transform().position().x) < 4.0f ? 1 : 0;
      EXPECT_EQ(placed, c.placed) << c.leftFree << "/" << c.rightFree;
      int full = 0;
      for (const auto* side : {&run.level().leftPoints, &run.level().rightPoints}) {
        for (const RandomPointData& p : *side) full += p.isFull ? 1 : 0;
      }
      EXPECT_EQ(full, 6 - c.leftFree - c.rightFree + 2 * c.placed);
      EXPECT_EQ(c.placed < 2, !log.lines().empty());
      EXPECT_TRUE(run.level().isPlaying);
    }
  }
}

TEST(TrafficControlLevel, PathsStartAtTheCarThenAtTheirLastPointAndSkipCloseOrForeignTouches) {
  flowtest::TraceRecorder trace;
  TrafficLevel run;
  placeApart(run);
  TrafficCarPath& red = run.path(0);
  // Points 0.1 or less from the last one are dropped; each point taken vibrates 3 ms.
  run.drawPath(0, {kTopLeft + glm::vec3(0.1f, 0, 0), kTopLeft + glm::vec3(0.3f, 0, 0),
                   kTopLeft + glm::vec3(0.38f, 0, 0), kTopLeft + glm::vec3(0.6f, 0, 0)});
  ASSERT_EQ(red.lineRenderer->positionCount(), 3);
  EXPECT_EQ(red.lineRenderer->getPosition(0), kTopLeft);
  EXPECT_NEAR(red.lineRenderer->getPosition(2).x, kTopLeft.x + 0.6f, 1e-4f);
  EXPECT_EQ(vibrations(trace, 3), 2);
  EXPECT_TRUE(red.pathDrawn);
  // Touched again without a reset: the new path begins where the last one ended.
  run.drawPath(0, {kTopLeft + glm::vec3(1.0f, 0, 0)});
  EXPECT_NEAR(red.lineRenderer->getPosition(0).x, kTopLeft.x + 0.6f, 1e-4f);
  EXPECT_EQ(red.lineRenderer->positionCount(), 2);
  // A drag that begins on the blue car draws nothing for the red one.
  run.drawPath(1, {kBottomLeft + glm::vec3(0.5f, 0, 0)});
  EXPECT_EQ(red.lineRenderer->positionCount(), 2);
  EXPECT_EQ(run.path(1).lineRenderer->positionCount(), 2);
}

TEST(TrafficControlLevel, StartWaitsForEveryPathAndResetWipesThem) {
  TrafficLevel run;
  placeApart(run);
  run.drawPath(0, along({kTopLeft, kTopRight + kPast}));
  EXPECT_FALSE(run.startUsable());
  run.press(trafficscene::kStartButton);  // not usable yet: nobody leaves
  EXPECT_FALSE(run.mover(0).enabled());
  run.drawPath(1, along({kBottomLeft, kBottomRight + kPast}));
  EXPECT_TRUE(run.startUsable());
  EXPECT_TRUE(run.resetUsable());

  run.press(trafficscene::kResetButton);
  EXPECT_FALSE(run.startUsable());
  EXPECT_TRUE(run.resetUsable());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(run.path(i).lineRenderer->positionCount(), 0);
    EXPECT_FALSE(run.path(i).pathDrawn);
    EXPECT_EQ(run.path(i).drawer->lastPos(), glm::vec3(0.0f));
  }
  drawApart(run);
  EXPECT_TRUE(run.startUsable());
  // A tap on a car without a drag takes its route back: the car has none until it is drawn again.
  run.drawPath(1, {});
  EXPECT_FALSE(run.path(1).pathDrawn);
  EXPECT_FALSE(run.startUsable());
  run.press(trafficscene::kResetButton);
  drawApart(run);

  run.press(trafficscene::kStartButton);
  EXPECT_FALSE(run.startUsable());
  EXPECT_FALSE(run.resetUsable());
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(run.mover(i).enabled());
    EXPECT_FALSE(run.path(i).drawer->draw);
  }
}

TEST(TrafficControlLevel, OwnArrowArrivalsFillTheSliderAndWinAnotherCarsArrowIsDrivenThrough) {
  flowtest::TraceRecorder trace;
  TrafficLevel run;
  run.clearJunction();
  // Red passes the blue arrow at the top right on its way to its own at the right.
  run.place(0, kTopLeft, kRight, false);
  run.place(1, kBottomLeft, kTopRight, false);
  run.drawPath(0, along({kTopLeft, kTopRight, kRight + kPast}));
  // Blue goes back and forth along the bottom long enough for red to arrive first.
  run.drawPath(1, along({kBottomLeft, kBottomRight + glm::vec3(-0.6f, 0, 0),
                         kBottomLeft + glm::vec3(0.6f, 0, 0), kBottomRight + glm::vec3(-0.6f, 0, 0)}));
  run.press(trafficscene::kStartButton);
  bool passedBlueArrow = false;
  for (int f = 0; f < 10 * 60 && run.level().currentCarsCount == 0; ++f) {
    run.step();
    passedBlueArrow = passedBlueArrow || glm::distance(run.car(0).transform().position(), kTopRight) < 0.05f;
  }
  EXPECT_TRUE(passedBlueArrow);
  EXPECT_EQ(run.level().currentCarsCount, 1);
  EXPECT_FALSE(run.mover(0).path->moving());
  EXPECT_LT(glm::distance(run.car(0).transform().position(), kRight), 0.7f);
  EXPECT_FLOAT_EQ(run.ui().sliderValue, 0.5f);
  EXPECT_EQ(vibrations(trace, 75), 1);
  EXPECT_TRUE(trace.named("win").empty());
}

TEST(TrafficControlLevel, BothArrivalsWinOnceWithEndParticlesAndTheWinPanel) {
  flowtest::TraceRecorder trace;
  TrafficLevel run;
  placeApart(run);
  drawApart(run);
  run.press(trafficscene::kStartButton);
  run.stepSeconds(4.0f);
  EXPECT_EQ(run.level().currentCarsCount, 2);
  EXPECT_FLOAT_EQ(run.ui().sliderValue, 1.0f);
  EXPECT_EQ(trace.named("win").size(), 1u);
  EXPECT_TRUE(run.ui().levelWon);
  EXPECT_FALSE(run.level().isPlaying);
  EXPECT_TRUE(run.level().endParticles->isPlaying());
  EXPECT_TRUE(trace.named("loss").empty());
  run.step(12);
  EXPECT_TRUE(run.level().characterAnimator->isInState("Fun"));
}

TEST(TrafficControlLevel, ACrashOrAPathEndingShortLosesAtOnceAndOnlyOnce) {
  struct Case {
    const char* what;
    std::function<void(TrafficLevel&)> setUp;
    bool carsCollide = false;
  };
  const Case cases[] = {
      {"into the island",
       [](TrafficLevel& run) {
         placeApart(run);
         run.drawPath(0, along({kTopLeft, glm::vec3(0.0f)}));
         run.drawPath(1, along({kBottomLeft, kBottomRight + kPast}));
       }},
      {"into the barrier",
       [](TrafficLevel& run) {
         placeApart(run);
         run.drawPath(0, along({kTopLeft, glm::vec3(0.0f, 0.0f, trafficscene::kSpawnRadius)}));
         run.drawPath(1, along({kBottomLeft, kBottomRight + kPast}));
       }},
      {"head-on into the other car",
       [](TrafficLevel& run) {
         run.clearJunction();
         run.place(0, kTopLeft, kTopRight, false);
         run.place(1, kRight, kBottomLeft, true);
         run.drawPath(0, along({kTopLeft, kTopRight + kPast}));
         run.drawPath(1, along({kRight, glm::vec3(1.0f, 0.0f, kTopLeft.z), kTopLeft}));
       },
       true},
      {"path ends short",
       [](TrafficLevel& run) {
         placeApart(run);
         run.drawPath(0, along({kTopLeft, kTopLeft + glm::vec3(1.0f, 0, 0)}));
         run.drawPath(1, along({kBottomLeft, kBottomRight + kPast}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    flowtest::TraceRecorder trace;
    TrafficLevel run;
    c.setUp(run);
    run.press(trafficscene::kStartButton);
    for (int f = 0; f < 8 * 60 && trace.named("loss").empty(); ++f) run.step();
    ASSERT_EQ(trace.named("loss").size(), 1u);
    EXPECT_FALSE(run.level().isPlaying);
    if (c.carsCollide) {
      run.step(2);
      EXPECT_TRUE(run.mover(0).crashed() && run.mover(1).crashed()) << "both cars report the crash";
    }
    EXPECT_EQ(vibrations(trace, 300), 1);
    // Bad particles after 0.5 s, the lose flow 1 s later; nothing more whatever else crashes or arrives.
    run.stepSeconds(0.45f);
    EXPECT_FALSE(run.ui().levelLost);
    run.stepSeconds(1.1f);
    EXPECT_TRUE(run.ui().levelLost);
    run.stepSeconds(4.0f);
    EXPECT_EQ(trace.named("loss").size(), 1u);
    EXPECT_EQ(vibrations(trace, 300), 1);
    EXPECT_TRUE(trace.named("win").empty());
    EXPECT_LT(run.level().currentCarsCount, 2);
  }
}

TEST(TrafficControlLevel, ACarLandsExactlyOnEveryPointAndStopsOnTheLastOne) {
  TrafficLevel run;
  placeApart(run);
  const glm::vec3 end = kTopLeft + glm::vec3(1.37f, 0.0f, -0.11f);
  run.drawPath(0, along({kTopLeft, end}, 0.17f));
  run.drawPath(1, along({kBottomLeft, kBottomRight + kPast}));
  run.press(trafficscene::kStartButton);
  TrafficCarMover& red = run.mover(0);
  for (int f = 0; f < 3 * 60 && red.path->moving(); ++f) run.step();
  EXPECT_FALSE(red.path->moving());
  EXPECT_LE(glm::distance(run.car(0).transform().position(), glm::vec3(end.x, kTopLeft.y, end.z)), 1e-5f);
}

TEST(TrafficControlLevel, AOnePointPathSentOffReportsAUsedUpPath) {
  flowtest::TraceRecorder trace;
  TrafficLevel run;
  placeApart(run);
  run.drawPath(0, {});
  ASSERT_EQ(run.path(0).lineRenderer->positionCount(), 1);
  run.path(0).MoveCar();  // what a start press would do
  run.step();
  EXPECT_EQ(trace.named("loss").size(), 1u);
  EXPECT_FALSE(run.mover(0).path->moving());
}

TEST(TrafficControlLevel, ReportsDuringTheChestScreenCountOnResumeAndAFinishedLevelStaysOver) {
  {
    flowtest::TraceRecorder trace;
    TrafficLevel run;
    placeApart(run);
    drawApart(run);
    run.press(trafficscene::kStartButton);
    run.level().PauseLevelPlaying();
    run.stepSeconds(4.0f);  // both cars arrive behind the chest screen
    EXPECT_EQ(run.level().currentCarsCount, 0);
    run.level().ResumeLevelPlaying();
    EXPECT_EQ(run.level().currentCarsCount, 2);
    EXPECT_EQ(trace.named("win").size(), 1u);
    // The chest screen opening and closing again does not bring a won level back to play.
    run.level().PauseLevelPlaying();
    run.level().ResumeLevelPlaying();
    EXPECT_FALSE(run.level().isPlaying);
  }
  {
    flowtest::TraceRecorder trace;
    TrafficLevel run;
    placeApart(run);
    run.drawPath(0, along({kTopLeft, glm::vec3(0.0f)}));
    run.drawPath(1, along({kBottomLeft, kBottomRight + kPast}));
    run.press(trafficscene::kStartButton);
    run.level().PauseLevelPlaying();
    run.stepSeconds(4.0f);
    EXPECT_TRUE(trace.named("loss").empty());
    run.level().ResumeLevelPlaying();
    EXPECT_EQ(trace.named("loss").size(), 1u);
    EXPECT_EQ(run.level().currentCarsCount, 0) << "the arrival after the crash does not count";
  }
}
