// The car-chase level in its own scene, played with touches: holding and steering within the bands,
// touches on the HUD, the one ram that wins, the countdown's loss, the swerves and the endless road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "core/FlowTestSupport.h"
#include "minigames/CarChase_LevelManager/CarChaseEnemy.h"
#include "minigames/CarChase_LevelManager/CarChasePolice.h"
#include "minigames/CarChase_LevelManager/CarChaseScene.h"
#include "minigames/CarChase_LevelManager/CarChase_LevelManager.h"
#include "minigames/CarChase_LevelManager/ChaseEnvironmentMover.h"
#include "minigames/LevelSession.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

using namespace platform;
using carchasescene::kPoliceStartZ;

namespace {

using leveltest::kFrame;
constexpr float kHudTop = 1700.0f;  // screen y above which the test's HUD lies

class ChaseLevel : public leveltest::LevelSession {
 public:
  explicit ChaseLevel(uint64_t seed = 1)
      : LevelSession({.seed = seed,
                      .buildIndex = 4,
                      .sceneName = "CarChase",
                      .build = buildCarChaseScene,
                      .uiSystem = true,
                      .beforeFirstFrame = [](World& w) {
                        w.input().setOverUiQuery([](glm::vec2 p) { return p.y > kHudTop; });
                      }}) {}

  CarChase_LevelManager& level() { return *world().findComponent<CarChase_LevelManager>(); }
  Object& police() { return *level().policeCar; }
  Object& criminal() { return level().carChaseEnemy->object(); }
  CarChaseEnemy& enemy() { return *level().carChaseEnemy; }
  glm::vec3 car() { return police().transform().position(); }

  // The start panel's tap; play runs from the next frame.
  void startPlay() {
    tap({540, 960});
    step(40);  // the panel fades away
    ASSERT_TRUE(level().isPlaying);
  }
  glm::vec2 onPoliceCar() { return screen(car()); }
  // Keeps the criminal's car out of reach, so holding cannot end the level.
  void parkCriminalFarAhead() {
    enemy().setEnabled(false);
    enemy().stopAllRoutines();
    criminal().transform().setPosition({0.0f, 0.0f, -6.0f});
  }
};

using leveltest::vibrations;

}  // namespace

TEST(CarChase, BeforeTheTapTheCriminalSwervesAndThePoliceCarWaits) {
  ChaseLevel chase;
  EXPECT_FALSE(chase.level().isPlaying);
  EXPECT_TRUE(chase.ui().startPanelShown);
  const float x0 = chase.criminal().transform().position().x;
  bool swerved = false;
  for (int i = 0; i < 3 * 60; ++i) {
    chase.step();
    swerved |= std::abs(chase.criminal().transform().position().x - x0) > 1e-3f;
    EXPECT_FLOAT_EQ(chase.car().z, kPoliceStartZ);
  }
  EXPECT_TRUE(swerved);
}

TEST(CarChase, UntouchedThePoliceCarDriftsBackToTheNearEndAndStays) {
  ChaseLevel chase;
  chase.startPlay();
  chase.police().transform().setPosition({0.0f, 0.0f, 0.3f});
  chase.stepSeconds(0.4f);
  EXPECT_NEAR(chase.car().z, 0.3f + 2.5f * 0.4f, 0.05f);  // 2.5 units a second back
  chase.stepSeconds(2.0f);
  EXPECT_FLOAT_EQ(chase.car().z, chase.level().carZRange.y);
}

TEST(CarChase, HoldingClosesInWithoutMovingAndOnlyMovesSteerWithinTheLanes) {
  ChaseLevel chase;
  chase.startPlay();
  chase.parkCriminalFarAhead();
  const glm::vec2 down = chase.onPoliceCar();
  chase.touch(TouchPhase::Began, down);
  const float z0 = chase.car().z;
  chase.stepSeconds(0.5f);  // held still: no moved phase
  EXPECT_NEAR(chase.car().z, z0 - 1.5f * 0.5f, 0.05f);
  EXPECT_NEAR(chase.car().x, 0.0f, 1e-4f);

  // Slides to the sides, and far past them: x follows the finger's world point plus the offset, clamped.
  // The camera looks down -z, so the screen's right is the world's -x.
  struct Case {
    float dx;
    float minX, maxX;
  } cases[] = {
      {60.0f, -0.59f, -0.05f}, {2000.0f, -0.6f, -0.6f}, {-2000.0f, 0.6f, 0.6f}, {0.0f, -0.01f, 0.01f}};
  for (const Case& c : cases) {
    chase.touch(TouchPhase::Moved, down + glm::vec2(c.dx, 0.0f));
    EXPECT_GE(chase.car().x, c.minX - 1e-4f) << c.dx;
    EXPECT_LE(chase.car().x, c.maxX + 1e-4f) << c.dx;
  }
  chase.stepSeconds(5.0f);  // held long enough to reach the far end of the band
  EXPECT_FLOAT_EQ(chase.car().z, chase.level().carZRange.x);

  chase.touch(TouchPhase::Ended, down);
  const float lifted = chase.car().z;
  chase.step(6);
  EXPECT_GT(chase.car().z, lifted);  // lifting drops it back
}

TEST(CarChase, AFingerThatWentDownOnTheHudNeitherHoldsNorBuzzesAndOneFromTheRoadKeepsTheCar) {
  ChaseLevel chase;
  chase.startPlay();
  chase.parkCriminalFarAhead();
  flowtest::TraceRecorder trace;
  const glm::vec2 hud{540.0f, kHudTop + 100.0f};
  chase.touch(TouchPhase::Began, hud);
  chase.touch(TouchPhase::Moved, hud + glm::vec2(300.0f, 0.0f));
  chase.step(30);
  EXPECT_FLOAT_EQ(chase.car().z, kPoliceStartZ);
  EXPECT_FLOAT_EQ(chase.car().x, 0.0f);
  EXPECT_EQ(vibrations(trace, CarChase_LevelManager::kHoldBuzzMs), 0);
  chase.touch(TouchPhase::Ended, hud);

  // Down on the road, then slid up over the HUD: the press stays the car's.
  const glm::vec2 down = chase.onPoliceCar();
  chase.touch(TouchPhase::Began, down);
  chase.touch(TouchPhase::Moved, {down.x - 80.0f, kHudTop + 50.0f});
  EXPECT_GT(chase.car().x, 0.05f);
  const float z = chase.car().z;
  chase.step(20);
  EXPECT_LT(chase.car().z, z);
  EXPECT_GT(vibrations(trace, CarChase_LevelManager::kHoldBuzzMs), 0);
}

TEST(CarChase, AFingerLiftedBehindTheChestScreenNoLongerHoldsWhenPlayResumes) {
  ChaseLevel chase;
  chase.startPlay();
  chase.parkCriminalFarAhead();
  const glm::vec2 down = chase.onPoliceCar();
  chase.touch(TouchPhase::Began, down);
  chase.step(20);
  chase.level().PauseLevelPlaying();
  chase.touch(TouchPhase::Ended, down);
  chase.level().ResumeLevelPlaying();
  const float z = chase.car().z;
  chase.step(10);
  EXPECT_FALSE(chase.level().touchPressed);
  EXPECT_GT(chase.car().z, z);  // dropping back, not closing in
}

TEST(CarChase, TheFirstRamWinsOnceAndTheCarsStayingPressedTogetherChangeNothing) {
  ChaseLevel chase;
  chase.startPlay();
  chase.enemy().setEnabled(false);  // a straight line: the criminal holds its lane
  chase.enemy().stopAllRoutines();
  chase.criminal().transform().setPosition({0.0f, 0.0f, carchasescene::kCriminalZ});
  flowtest::TraceRecorder trace;
  const glm::vec2 down = chase.onPoliceCar();
  chase.touch(TouchPhase::Began, down);
  for (int i = 0; i < 4 * 60 && trace.named("win").empty(); ++i) chase.step();
  ASSERT_EQ(trace.named("win").size(), 1u);
  EXPECT_TRUE(chase.police().getComponent<CarChasePolice>()->rammed());
  EXPECT_TRUE(chase.level().ended());
  EXPECT_FALSE(chase.level().isPlaying);
  EXPECT_FALSE(chase.enemy().enabled());
  EXPECT_FLOAT_EQ(chase.ui().sliderValue, 1.0f);

  // Pushed back into the criminal's car and held there; the chest screen opens and closes.
  chase.police().transform().setPosition(chase.criminal().transform().position() + glm::vec3(0, 0, 0.45f));
  chase.step(30);
  chase.level().PauseLevelPlaying();
  chase.level().ResumeLevelPlaying();
  chase.step(30);
  EXPECT_FALSE(chase.level().isPlaying);
  EXPECT_EQ(trace.named("win").size(), 1u);
  EXPECT_EQ(vibrations(trace, CarChase_LevelManager::kRamVibrationMs), 1);
}

TEST(CarChase, AContactThatBeganWhilePausedIsARamOncePlayResumes) {
  ChaseLevel chase;
  chase.startPlay();
  chase.parkCriminalFarAhead();
  chase.level().PauseLevelPlaying();
  flowtest::TraceRecorder trace;
  chase.criminal().transform().setPosition(chase.car() - glm::vec3(0, 0, 0.45f));
  chase.step(10);
  EXPECT_TRUE(trace.named("win").empty());
  EXPECT_FALSE(chase.police().getComponent<CarChasePolice>()->rammed());
  chase.level().ResumeLevelPlaying();
  chase.step(3);
  EXPECT_EQ(trace.named("win").size(), 1u);
}

TEST(CarChase, TheCountdownLosesOnceAndALaterRamDoesNotWin) {
  ChaseLevel chase;
  chase.startPlay();
  chase.parkCriminalFarAhead();
  flowtest::TraceRecorder trace;
  chase.stepSeconds(CarChase_LevelManager::kCountdownSeconds + 0.2f);
  ASSERT_EQ(trace.named("loss").size(), 1u);
  EXPECT_TRUE(chase.level().ended());
  chase.criminal().transform().setPosition(chase.car() - glm::vec3(0, 0, 0.45f));
  chase.level().ResumeLevelPlaying();  // the chest screen closing must not revive it
  chase.step(10);
  EXPECT_TRUE(trace.named("win").empty());
  EXPECT_EQ(trace.named("loss").size(), 1u);
}

TEST(CarChase, TheLaneChangeIntervalIsDrawnOnceAndEachSwerveEndsBeforeTheNext) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    ChaseLevel chase(seed);
    const float interval = chase.enemy().timeToChange;
    EXPECT_GE(interval, CarChaseEnemy::kMinInterval);
    EXPECT_LE(interval, CarChaseEnemy::kMaxInterval);
    const glm::vec2 range = chase.enemy().carXRange;
    int changes = 0;
    float still = 0.0f, lastX = chase.criminal().transform().position().x;
    for (int i = 0; i < 8 * 60; ++i) {
      chase.step();
      const float x = chase.criminal().transform().position().x;
      EXPECT_GE(x, range.x - 1e-4f);
      EXPECT_LE(x, range.y + 1e-4f);
      EXPECT_FLOAT_EQ(chase.enemy().timeToChange, interval);
      if (chase.enemy().currentTime < kFrame * 1.5f) {
        // A new swerve starts here: the last one has been still for a while.
        if (changes > 0) {
          EXPECT_GT(still, interval - CarChaseEnemy::kSwerveSeconds - 2.0f * kFrame) << seed;
        }
        ++changes;
      }
      still = std::abs(x - lastX) < 1e-6f ? still + kFrame : 0.0f;
      lastX = x;
    }
    EXPECT_GE(changes, 3) << seed;
  }
}

TEST(ChaseRoad, ASectionReachingTheRecycleLineJumpsBehindTheFarEndInTheSameFrame) {
  World world;
  Object& road = world.createObject("Road");
  road.transform().setPosition({0.0f, 0.0f, 5.0f});  // local values matter, not world ones
  ChaseEnvironmentMover& mover = road.addComponent<ChaseEnvironmentMover>();
  mover.speed = 1.0f;
  for (int i = 0; i < 3; ++i) {
    Object& s = world.createObject("Section", &road);
    s.transform().setLocalPosition(
        {0.1f, 0.0f, 0.45f - ChaseEnvironmentMover::kSectionSpacing * static_cast<float>(i)});
    mover.roadParts.push_back(&s);
  }
  world.step(kFrame);  // first-active: the far end is the last section
  ASSERT_EQ(mover.lastOne.get(), mover.roadParts[2].get());
  Object& near = *mover.roadParts[0];
  const float farZ = mover.roadParts[2]->transform().localPosition().z;
  // 0.45 + 1/60 per frame: the third frame's step carries it past 0.49.
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_LT(near.transform().localPosition().z, ChaseEnvironmentMover::kRecycleZ);
  world.step(kFrame);
  EXPECT_NEAR(near.transform().localPosition().z,
              farZ + 3.0f * kFrame - ChaseEnvironmentMover::kSectionSpacing, 1e-4f);
  EXPECT_FLOAT_EQ(near.transform().localPosition().x, 0.1f);
  EXPECT_EQ(mover.lastOne.get(), &near);
  // The chain keeps its spacing however long it runs.
  for (int i = 0; i < 600; ++i) world.step(kFrame);
  float zs[3];
  for (int i = 0; i < 3; ++i) zs[i] = mover.roadParts[static_cast<size_t>(i)]->transform().localPosition().z;
  std::sort(zs, zs + 3);
  EXPECT_NEAR(zs[1] - zs[0], ChaseEnvironmentMover::kSectionSpacing, 1e-3f);
  EXPECT_NEAR(zs[2] - zs[1], ChaseEnvironmentMover::kSectionSpacing, 1e-3f);
  EXPECT_LT(zs[2], ChaseEnvironmentMover::kRecycleZ);
}
