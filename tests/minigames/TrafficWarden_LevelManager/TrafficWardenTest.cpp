// The traffic-warden level in its own scene: the difficulty table, the spawned crossing, the barrier, the
// cars' probes and slots, the pool handing out whole cars, the crash and the win.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/FlowTestSupport.h"
#include "core/MyObjectPool.h"
#include "minigames/LevelSession.h"
#include "minigames/TrafficWarden_LevelManager/NormalCar.h"
#include "minigames/TrafficWarden_LevelManager/PressCar.h"
#include "minigames/TrafficWarden_LevelManager/TrafficWardenScene.h"
#include "minigames/TrafficWarden_LevelManager/TrafficWarden_LevelManager.h"
#include "minigames/TrafficWarden_LevelManager/WardenLevel.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

using namespace platform;
using namespace wardenscene;

namespace {

using leveltest::kFrame;
// The over-UI query set up below counts a touch as on the HUD when its y lies above this height.
// The default touch at y 800 therefore reaches the crossing, while one at 1760 does not.
constexpr float kHudTop = 1700.0f;

// The level with its spawners stopped: each test puts the cars it needs on the road itself, through the
// pool and the spawner's hand-over, unless it asks for the spawners.
class WardenWorld : public leveltest::LevelSession {
 public:
  // The crossing is reached through the level, so its routines can be stopped once the base
  // constructor has run the first frame and wardenLevel is set. Passing true leaves the routines
  // running.
  explicit WardenWorld(bool spawners = false)
      : LevelSession({.seed = 3,
                      .buildIndex = 3,
                      .sceneName = "TrafficWarden",
                      .build = buildTrafficWardenScene,
                      .uiSystem = true,
                      .beforeFirstFrame = [](World& w) {
                        w.input().setOverUiQuery([](glm::vec2 p) { return p.y > kHudTop; });
                      }}) {
    if (!spawners) crossing().stopAllRoutines();
  }

  TrafficWarden_LevelManager& level() { return *world().findComponent<TrafficWarden_LevelManager>(); }
  WardenLevel& crossing() { return *level().wardenLevel; }
  MyObjectPool& pool() { return *MyObjectPool::instance; }
  void touch(TouchPhase phase, glm::vec2 at = {540.0f, 800.0f}) { LevelSession::touch(phase, at); }

  // A controlled car handed out the way the spawner does it, at z on the queue road.
  PressCar& queueCar(float z, int look = WardenLevel::kFirstControlledPool) {
    Object* o = pool().SpawnFromPoolAndReturn(look, {0.0f, 0.0f, z});
    PressCar& car = *o->getComponent<PressCar>();
    // Respawn comes before the count goes up, because a copy that still holds a slot gives it back
    // there: a count of 1 falls to 0 and then returns to 1. A test that skips the increment would
    // let the count drop too far when the car passes the target.
    car.Respawn(crossing());
    crossing().currentActiveCars += 1;
    return car;
  }
  // Cross traffic takes no slot, so neither Respawn nor the count of active cars is involved here.
  NormalCar& crossCar(float x) {
    Object* o = pool().SpawnFromPoolAndReturn(WardenLevel::kCrossTrafficPool, {x, 0.0f, 0.0f});
    return *o->getComponent<NormalCar>();
  }
  float z(const PressCar& car) { return car.transform().position().z; }
  float barrierY() { return crossing().buttonPress->transform().localPosition().y; }
};

}  // namespace

TEST(TrafficWarden, TheDifficultySetsHowManyCarsMustGetThrough) {
  // Difficulties 0 and 1 share the lowest target, and 2 and 3 add two cars each. Values outside
  // the range, such as 9 and -1, get the same 14 as difficulty 4.
  const struct {
    int difficulty, cars;
  } table[] = {{0, 8}, {1, 8}, {2, 10}, {3, 12}, {4, 14}, {9, 14}, {-1, 14}};
  for (const auto& row : table)
    EXPECT_EQ(TrafficWarden_LevelManager::TargetCarsFor(row.difficulty), row.cars) << row.difficulty;
}

TEST(TrafficWarden, TheCrossingIsSpawnedAtTheOriginOnceAndADuplicateDestroysItself) {
  WardenWorld level;
  EXPECT_TRUE(level.level().isPlaying);  // plays from its first frame
  EXPECT_EQ(level.ui().titleText, TrafficWarden_LevelManager::kTitle);
  ASSERT_TRUE(level.level().wardenLevel);
  EXPECT_EQ(WardenLevel::instance.get(), &level.crossing());
  EXPECT_EQ(level.crossing().transform().position(), glm::vec3(0.0f));
  EXPECT_TRUE(level.pool().creatingObjectsDone);
  EXPECT_EQ(level.level().targetCars, 8);  // no game manager: the first value of the table

  // The capture has to exist before the second crossing is made, or the error it logs would be
  // missed. The step afterwards lets the duplicate leave the world before the crossings are
  // counted.
  LogCapture logs;
  Object& second = level.world().instantiate(*level.level().levelTemplates.front());
  second.setActive(true);
  level.step();
  EXPECT_TRUE(logs.contains(WardenLevel::kDuplicateError));
  EXPECT_EQ(WardenLevel::instance.get(), &level.crossing());
  EXPECT_EQ(level.world().findComponents<WardenLevel>().size(), 1u);
}

TEST(TrafficWarden, HoldingLowersTheBarrierInAThirdOfASecondAndLiftingRaisesIt) {
  WardenWorld level;
  EXPECT_NEAR(level.barrierY(), 0.01f, 1e-5f);
  EXPECT_TRUE(level.crossing().buttonCollider->enabled());
  level.touch(TouchPhase::Began);
  EXPECT_TRUE(level.crossing().pressed);
  // The collider follows the press and not the moving barrier: it is off as soon as the finger is
  // down, while the barrier still has most of its way to go.
  EXPECT_FALSE(level.crossing().buttonCollider->enabled());
  // The barrier travels 0.05, from 0.01 down to -0.04, so the middle is -0.015. The tolerance of
  // 0.004 leaves room for a sample taken slightly off the exact half time.
  level.stepSeconds(0.15f);
  EXPECT_NEAR(level.barrierY(), -0.015f, 0.004f);  // half way
  // Together with the first wait this makes 0.35 s, just past a third of a second, so the end
  // position can be compared tightly.
  level.stepSeconds(0.2f);
  EXPECT_NEAR(level.barrierY(), -0.04f, 1e-5f);
  level.touch(TouchPhase::Ended);
  EXPECT_FALSE(level.crossing().pressed);
  EXPECT_TRUE(level.crossing().buttonCollider->enabled());
  level.stepSeconds(0.35f);
  EXPECT_NEAR(level.barrierY(), 0.01f, 1e-5f);
}

TEST(TrafficWarden, AFingerDownOnTheHudNeverPressesAndOneLiftedWhilePausedStillRaises) {
  WardenWorld level;
  // The finger stays down on the HUD for five frames, so a press that was merely delayed would
  // show as well. It is lifted before the next part so that the following touch starts a fresh
  // press.
  level.touch(TouchPhase::Began, {540.0f, kHudTop + 60.0f});
  level.step(5);
  EXPECT_FALSE(level.crossing().pressed);
  level.touch(TouchPhase::Ended, {540.0f, kHudTop + 60.0f});

  level.touch(TouchPhase::Began);
  ASSERT_TRUE(level.crossing().pressed);
  // The finger goes up between pause and resume. If that lift were lost, the crossing would stay
  // pressed with no finger on the screen, and the barrier would stay down.
  level.level().PauseLevelPlaying();
  level.touch(TouchPhase::Ended);
  level.level().ResumeLevelPlaying();
  EXPECT_FALSE(level.crossing().pressed);
  EXPECT_TRUE(level.crossing().buttonCollider->enabled());
}

TEST(TrafficWarden, ACarBrakesForTheBarrierAndForTheCarAhead) {
  WardenWorld level;
  const float barrierFace = kBarrierZ;
  PressCar& first = level.queueCar(-3.0f);
  // Zero means that no braking has been seen yet; the first frame that qualifies fills it in, and
  // later frames leave it alone.
  float slowedAt = 0.0f;
  for (int i = 0; i < 6 * 60; ++i) {
    level.step();
    // A car can also be below its top speed because it is still pulling away. Asking for zero
    // acceleration keeps that from being taken for braking.
    if (slowedAt == 0.0f && first.speed < first.maxSpeed - 1e-3f && first.acceleration == 0.0f)
      slowedAt = barrierFace - level.z(first);
  }
  EXPECT_NEAR(slowedAt, PressCar::kBarrierSlowFrom, 0.05f);
  EXPECT_NEAR(barrierFace - level.z(first), PressCar::kBarrierStandDistance, 0.01f);
  EXPECT_LT(first.speed, 0.02f);

  // The other look comes from another pool, so this cannot be the copy that is standing at the
  // barrier.
  PressCar& second = level.queueCar(-3.0f, WardenLevel::kFirstControlledPool + 1);
  slowedAt = 0.0f;
  // Gaps between cars run from the rear of the one ahead, half a car length behind its position,
  // to the position of the follower. The first car is at rest by now, so one reading serves the
  // whole loop.
  const float rear = level.z(first) - kCarLength * 0.5f;
  for (int i = 0; i < 6 * 60; ++i) {
    level.step();
    if (slowedAt == 0.0f && second.speed < second.maxSpeed - 1e-3f && second.acceleration == 0.0f)
      slowedAt = rear - level.z(second);
  }
  EXPECT_NEAR(slowedAt, PressCar::kCarSlowFrom, 0.05f);
  EXPECT_NEAR(rear - level.z(second), PressCar::kCarStop - 1.0f, 0.01f);
  EXPECT_EQ(level.crossing().currentActiveCars, 2);
}

TEST(TrafficWarden, PullingAwayAfterABrakeStartsGentlyEveryTime) {
  WardenWorld level;
  PressCar& car = level.queueCar(-2.0f);
  // The second round repeats the start with a car that has already braked and pulled away once, so
  // an acceleration left over from the first round would show up here.
  for (int round = 0; round < 2; ++round) {
    level.stepSeconds(3.0f);  // waiting at the raised barrier
    EXPECT_EQ(car.acceleration, 0.0f) << round;
    level.touch(TouchPhase::Began);
    // Two frames after the press the car must still be below half its top speed, and after another
    // 0.6 s it must have reached it. Together the two checks bound the pull-away from both sides.
    level.step(2);
    EXPECT_LT(car.speed, 0.5f * car.maxSpeed) << round;  // not at full speed at once
    level.stepSeconds(0.6f);
    EXPECT_NEAR(car.speed, car.maxSpeed, 1e-3f) << round;
    level.touch(TouchPhase::Ended);
    // Back behind the line for the next round, as a new arrival would be.
    car.transform().setPosition({0.0f, 0.0f, -2.0f});
    level.step(2);
  }
}

TEST(TrafficWarden, TheBarrierComingBackOverACarLetsItDriveOnAndStopsTheOnesBehind) {
  WardenWorld level;
  // The barrier goes down before the cars are placed, so neither brakes for it. The lift then
  // raises it with one car 0.04 past the line and the other 0.9 short of it, less what they drive
  // in two frames.
  level.touch(TouchPhase::Began);
  PressCar& over = level.queueCar(kBarrierZ + 0.04f);  // on the line when the barrier returns
  PressCar& behind = level.queueCar(kBarrierZ - 0.9f);
  level.step(2);
  level.touch(TouchPhase::Ended);
  level.stepSeconds(1.5f);
  EXPECT_GT(level.z(over), kCrossRoadHalf + kCarLength);  // through the crossing, not parked in it
  level.stepSeconds(3.0f);
  EXPECT_NEAR(kBarrierZ - level.z(behind), PressCar::kBarrierStandDistance, 0.02f);
}

TEST(TrafficWarden, ACarPassingTheTargetWhilePausedFreesItsSlotAtOnceAndCountsOnResume) {
  WardenWorld level;
  level.touch(TouchPhase::Began);
  // The car starts 0.6 short of the target and crosses it during the pause, since cars keep
  // driving then. The slot is given back at that moment, but the car is added to the score on
  // resume: currentCars goes from 0 to 1 and the slider to 1/8.
  PressCar& car = level.queueCar(kTargetZ - 0.6f);
  EXPECT_EQ(level.crossing().currentActiveCars, 1);
  level.level().PauseLevelPlaying();
  level.stepSeconds(0.8f);
  EXPECT_FALSE(car.holdsSlot());
  EXPECT_EQ(level.crossing().currentActiveCars, 0);
  EXPECT_EQ(level.level().currentCars, 0);
  level.level().ResumeLevelPlaying();
  EXPECT_EQ(level.level().currentCars, 1);
  EXPECT_NEAR(level.ui().sliderValue, 1.0f / 8.0f, 1e-6f);
}

TEST(TrafficWarden, TheSixthCarWaitsUntilOneOfTheFiveHasPassedTheTarget) {
  WardenWorld level(true);
  level.crossing().normalSpawnPoint->transform().setPosition({30.0f, 0.0f, 30.0f});  // no cross traffic
  level.stepSeconds(20.0f);
  EXPECT_EQ(level.crossing().currentActiveCars, 5);
  int active = 0;
  // This counts the cars that are really on the road, apart from the slot counter, so a car
  // driving without a slot would be noticed.
  for (PressCar* car : level.world().findComponents<PressCar>()) active += car->object().activeInHierarchy();
  EXPECT_EQ(active, 5);
  level.touch(TouchPhase::Began);
  // The loop ends on the frame in which the first car counts, so the four remaining slots are read
  // before a replacement arrives.
  for (int i = 0; i < 10 * 60 && level.level().currentCars == 0; ++i) level.step();
  ASSERT_EQ(level.level().currentCars, 1);
  EXPECT_EQ(level.crossing().currentActiveCars, 4);
  level.stepSeconds(3.1f);
  // The sum stands at 4 + 1 = 5 after the first car. A further car passing the target moves one
  // from the first number to the second and leaves the sum alone, so reaching 6 takes a newly
  // spawned car.
  EXPECT_GE(level.crossing().currentActiveCars + level.level().currentCars, 6);  // a new one came on
}

TEST(TrafficWarden, ThePoolHandsOutAWholeCarEvenWhenItsCopyWasStillDrivingOrThrown) {
  WardenWorld level;
  level.touch(TouchPhase::Began);
  PressCar& car = level.queueCar(-1.0f);
  level.stepSeconds(0.5f);
  // These four values are left as a crash or a half-driven route would leave them, and the car
  // still holds its slot. Respawn has to reset all of it, or the next use of the copy would start
  // thrown, standing still or heading for the wrong waypoint.
  car.rg->setIsKinematic(false);  // as after a crash
  car.currentTargetWay = 2;
  car.acceleration = 3.0f;
  car.move = false;
  // The ring comes round to this copy while it is still on the road.
  car.transform().setPosition({0.0f, 0.0f, kSpawnZ});
  car.Respawn(level.crossing());
  level.crossing().currentActiveCars += 1;
  EXPECT_EQ(level.crossing().currentActiveCars, 1);  // its old slot went back first
  EXPECT_TRUE(car.rg->isKinematic());
  EXPECT_EQ(car.currentTargetWay, 1);
  EXPECT_EQ(car.acceleration, 0.0f);
  EXPECT_TRUE(car.move);
  EXPECT_FALSE(car.crashed());
  level.stepSeconds(1.0f);
  EXPECT_GT(level.z(car), kSpawnZ + 0.5f);  // driving the route from its start again
}

TEST(TrafficWarden, ARouteWithoutAnEndLeavesTheRoadAtItsLastWaypointAndFreesTheSlot) {
  WardenWorld level;
  // With this object switched off, the car has to be taken off the road by reaching its last
  // waypoint. Its slot must come back there too, because it starts past the target and does not
  // free it by counting.
  level.world().find("QueueEnd")->setActive(false);
  level.touch(TouchPhase::Began);
  PressCar& car = level.queueCar(kTargetZ + 0.3f);  // past the target: it never counts
  level.stepSeconds(5.0f);
  EXPECT_FALSE(car.object().activeInHierarchy());
  EXPECT_EQ(level.crossing().currentActiveCars, 0);
  level.stepSeconds(3.0f);
  EXPECT_FALSE(car.object().activeInHierarchy());  // not round again
}

TEST(TrafficWarden, ACrashLosesAtOnceThrowsTheCrossCarAndOpensTheLoseFlowAfterItsPause) {
  WardenWorld level;
  flowtest::TraceRecorder trace;
  level.touch(TouchPhase::Began);
  PressCar& car = level.queueCar(0.0f);  // stalled in the cross road, still on its way
  // With no top speed the car stays in the path of the cross car but is otherwise an ordinary car
  // on its route, not one already stopped by a crash.
  car.maxSpeed = 0.0f;
  car.speed = 0.0f;
  NormalCar& cross = level.crossCar(-1.2f);
  // Stopping on the frame of the loss lets the checks below see the crash itself, with play
  // already over and the lose screen still closed.
  for (int i = 0; i < 3 * 60 && trace.named("loss").empty(); ++i) level.step();
  ASSERT_EQ(trace.named("loss").size(), 1u);
  EXPECT_FALSE(level.level().isPlaying);
  EXPECT_FALSE(cross.move);
  EXPECT_TRUE(car.crashed());
  EXPECT_FALSE(car.rg->isKinematic());
  EXPECT_FALSE(level.ui().levelLost);
  int longOnes = 0;
  for (const auto& e : trace.named("vibrate")) longOnes += e["ms"] == 300;
  EXPECT_EQ(longOnes, 1);
  level.step(3);
  EXPECT_GT(glm::length(cross.rg->velocity()), 0.1f);  // thrown
  level.stepSeconds(TrafficWarden_LevelManager::kLoseFlowDelay);
  EXPECT_TRUE(level.ui().levelLost);

  // Nothing counts any more.
  level.queueCar(kTargetZ - 0.3f);
  level.stepSeconds(1.0f);
  EXPECT_EQ(level.level().currentCars, 0);
  EXPECT_TRUE(trace.named("win").empty());
}

TEST(TrafficWarden, TheTargetNumberOfCarsThroughWinsOnce) {
  WardenWorld level;
  flowtest::TraceRecorder trace;
  level.touch(TouchPhase::Began);
  // Two cars more than the target are sent, 10 for a target of 8. The last two pass after the win,
  // where they must free their slots without raising the count or reporting a second win.
  for (int i = 0; i < level.level().targetCars + 2; ++i) {
    // The cars alternate between two pools, and each has 0.4 s to cover the last 0.3 before the
    // next one is placed.
    level.queueCar(kTargetZ - 0.3f, WardenLevel::kFirstControlledPool + i % 2);
    level.stepSeconds(0.4f);
  }
  EXPECT_EQ(trace.named("win").size(), 1u);
  EXPECT_EQ(level.level().currentCars, level.level().targetCars);
  EXPECT_FLOAT_EQ(level.ui().sliderValue, 1.0f);
  EXPECT_EQ(level.crossing().currentActiveCars, 0);
}
