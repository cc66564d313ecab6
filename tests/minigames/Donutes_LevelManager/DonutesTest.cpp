// The donut level in its own scene, played with touches: the fryer and its meter, the syrup dip, the
// sprinkle jar, the hand-over between stations, pauses, and the data it must survive.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "controls/Meter3DIndicator.h"
#include "core/FlowTestSupport.h"
#include "minigames/Donutes_LevelManager/Donut.h"
#include "minigames/Donutes_LevelManager/DonutMaker.h"
#include "minigames/Donutes_LevelManager/DonutSweet.h"
#include "minigames/Donutes_LevelManager/DonutSyrup.h"
#include "minigames/Donutes_LevelManager/DonutesScene.h"
#include "minigames/Donutes_LevelManager/Donutes_LevelManager.h"
#include "minigames/Donutes_LevelManager/SweetHolder.h"
#include "minigames/Donutes_LevelManager/SweetItem.h"
#include "minigames/Donutes_LevelManager/SyrupItem.h"
#include "minigames/LevelSession.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"
#include "ui/UIManager.h"
#include "ui/effects/TextEffect.h"

using namespace platform;

namespace {

using leveltest::kFrame;

// Plays the donut level through touches and reads the outcome from its components, the UI and the
// trace. The helpers build on each other: reachSweets() goes through reachSyrup() and dip(), and
// reachSyrup() through fry(), so a test can start at the station it is about. They wait for a
// station's own flags instead of fixed times, since a gesture made too early would not count. The
// tests then cover one station, a hand-over or a pause each, and one plays the donut from fryer to
// win.
class DonutLevel : public leveltest::LevelSession {
 public:
  // `beforeStart` gets the built world before its first frame, which lets a test take away zones
  // or sprinkle templates before the level uses them.
  explicit DonutLevel(std::function<void(World&)> beforeStart = {})
      : LevelSession({.sceneName = "Donutes",
                      .build = buildDonutesScene,
                      .uiSystem = true,
                      .beforeFirstFrame = std::move(beforeStart)}) {}

  Donutes_LevelManager& level() { return *world().findComponent<Donutes_LevelManager>(); }
  DonutMaker& maker() { return *world().findComponent<DonutMaker>(true); }
  DonutSyrup& syrup() { return *level().donutSyrup; }
  DonutSweet& sweet() { return *level().donutSweet; }
  Donut& donut() { return *level().donut; }
  Transform& basket() { return maker().grill->transform(); }
  std::string shownText() { return TextEffect::instance->effectText->text(); }
  Object& shelfItem(const char* shelf, int i) {
    return *world().find(shelf)->children()[static_cast<size_t>(i)];
  }

  // Checks before each step, so a condition that already holds costs no frame, and once more after
  // the last step. The limit is game time, not wall-clock time.
  bool until(const std::function<bool()>& done, float seconds = 6.0f) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }

  void gesture(glm::vec2 from, glm::vec2 to) {
    touch(TouchPhase::Began, from);
    touch(TouchPhase::Moved, (from + to) * 0.5f);
    touch(TouchPhase::Ended, to);
  }
  // Starts at (540, 960); a negative `dy` swipes down, a positive one up.
  void swipe(float dy) {
    const glm::vec2 c{540.0f, 960.0f};
    gesture(c, c + glm::vec2(0.0f, dy));
  }
  using LevelSession::tap;
  // `lift` shifts the aim from the object's origin in world units, before the projection to the
  // screen.
  void tap(const Object& o, glm::vec3 lift = glm::vec3(0.0f)) {
    tap(screen(o.transform().position() + lift));
  }

  // Lowers the basket, fries for `seconds` once it is down, lifts it.
  void fry(float seconds) {
    swipe(-200.0f);
    // The fry time starts only when the basket is down, so waiting here makes `seconds` pure
    // frying time. A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(until([&] { return maker().wasDown; }));
    stepSeconds(seconds);
    swipe(200.0f);
  }
  void reachSyrup() {
    // 2.5 s ends in the good zone, as the case table of the needle test checks.
    fry(2.5f);
    // Being enabled is not enough: a bowl can be chosen only while selectSyrup is set.
    ASSERT_TRUE(until([&] { return syrup().enabled() && syrup().selectSyrup; }));
  }
  // Returns right after the swipe, while the dip is still running; callers wait for the result
  // they need.
  void dip(int bowl = 1) {
    tap(shelfItem("SyrupShelf", bowl), {0.0f, 0.02f, 0.0f});
    ASSERT_TRUE(until([&] { return syrup().canSwipe; }));
    swipe(-200.0f);
  }
  void reachSweets() {
    reachSyrup();
    dip();
    ASSERT_TRUE(until([&] { return sweet().enabled() && sweet().canSelect; }));
  }
};

int count(const flowtest::TraceRecorder& trace, const char* event) {
  return static_cast<int>(trace.named(event).size());
}
using leveltest::vibrations;

}  // namespace

TEST(DonutLevel, OnlyASwipeDownLowersTheBasketOnceAndFryingWaitsForItToBeDown) {
  DonutLevel run;
  EXPECT_EQ(run.ui().titleText, Donutes_LevelManager::kTitle);
  EXPECT_TRUE(run.ui().sliderEnabled);
  EXPECT_TRUE(run.level().isPlaying);
  // The range holds the lowered height in x and the raised height in y.
  const float raised = run.maker().grillYRange.y, lowered = run.maker().grillYRange.x;
  // A swipe up before any swipe down, a tap and a level swipe leave the basket up.
  run.swipe(200.0f);
  // Equal end points make a tap; the next gesture travels 300 across and nothing up or down.
  run.gesture({540, 960}, {540, 960});
  run.gesture({400, 960}, {700, 960});
  run.stepSeconds(0.5f);
  EXPECT_FLOAT_EQ(run.basket().localPosition().y, raised);
  EXPECT_FALSE(run.maker().countMeter);

  run.swipe(-200.0f);
  run.stepSeconds(0.2f);
  EXPECT_FALSE(run.maker().countMeter) << "no frying while the basket goes down";
  EXPECT_EQ(run.maker().currentFryTime, 0.0f);
  run.swipe(-200.0f);  // a second swipe down on the way: no restart
  // A limit of 0.5 s instead of the default 6 s, so that a descent held up by the second swipe
  // shows.
  ASSERT_TRUE(run.until([&] { return run.maker().wasDown; }, 0.5f));
  EXPECT_FLOAT_EQ(run.basket().localPosition().y, lowered);
  run.stepSeconds(1.0f);
  const float fried = run.maker().currentFryTime;
  EXPECT_NEAR(fried, 1.0f, 0.05f);
  run.swipe(-200.0f);  // and once it is down
  run.stepSeconds(0.5f);
  EXPECT_FLOAT_EQ(run.basket().localPosition().y, lowered);
  // The extra swipe must not stop the frying either.
  EXPECT_GT(run.maker().currentFryTime, fried);
}

TEST(DonutLevel, TheNeedleJudgesTheDoughAndEveryResultMovesOnToTheSyrup) {
  struct Case {
    float seconds;
    const char* text;  // null: a praise phrase
    bool bad;
  };
  // Lifted at once the dough is raw, after 2.5 s good, after 5.5 s burned. A null text accepts
  // whatever is shown except the two failure texts, as the praise phrase is not fixed.
  for (const Case c : {Case{0.0f, DonutMaker::kRawText, true}, Case{2.5f, nullptr, false},
                       Case{5.5f, DonutMaker::kBurnedText, true}}) {
    flowtest::TraceRecorder trace;
    DonutLevel run;
    run.fry(c.seconds);
    run.step(2);
    if (c.text) {
      EXPECT_EQ(run.shownText(), c.text) << c.seconds;
    } else {
      EXPECT_NE(run.shownText(), DonutMaker::kRawText);
      EXPECT_NE(run.shownText(), DonutMaker::kBurnedText);
    }
    // A bad donut gives two vibrations, the bad one and the station one; a good donut gives just
    // the latter. Counting them by length keeps them apart.
    EXPECT_EQ(vibrations(trace, Donutes_LevelManager::kBadVibrationMs), c.bad ? 1 : 0) << c.seconds;
    EXPECT_EQ(vibrations(trace, Donutes_LevelManager::kStationVibrationMs), 1);
    EXPECT_FALSE(run.maker().enabled());
    EXPECT_EQ(run.level().donutState, DonutState::syrup);
    // The slider moves with the finished stations, 0.33, 0.66 and 1, whatever the quality of the
    // donut.
    EXPECT_FLOAT_EQ(run.ui().sliderValue, 0.33f);
    // The positions below are final only when the hand-over has ended, which the ready syrup
    // station shows.
    ASSERT_TRUE(run.until([&] { return run.syrup().enabled() && run.syrup().selectSyrup; }));
    // On the plate, 0.0025 above it, and the plate came along with the camera.
    EXPECT_EQ(run.donut().object().parent(), run.level().plate.get());
    EXPECT_NEAR(run.donut().transform().localPosition().y, Donutes_LevelManager::kPlateLift, 1e-6f);
    EXPECT_NEAR(run.level().plate->transform().position().x, run.level().syrupCam, 1e-4f);
    EXPECT_NEAR(run.level().mainCamera->transform().position().x, run.level().syrupCam, 1e-4f);
  }
}

TEST(DonutLevel, ANeedleThatTouchedNoZoneReadsRawNotTheDefaultBurned) {
  // The colliders go off before the first frame, so the needle cannot have met a zone even at its
  // starting position.
  DonutLevel run([](World& world) {
    for (Object* zone : world.findWithTag("red")) zone->getComponent<Collider>()->setEnabled(false);
    for (Object* zone : world.findWithTag("yellow")) zone->getComponent<Collider>()->setEnabled(false);
    for (Object* zone : world.findWithTag("green")) zone->getComponent<Collider>()->setEnabled(false);
  });
  run.fry(1.0f);
  run.step(2);
  EXPECT_EQ(run.shownText(), DonutMaker::kRawText);
}

TEST(DonutLevel, TheWholeDonutByTouchWithSliderIcingSprinklesAndOneWin) {
  flowtest::TraceRecorder trace;
  DonutLevel run;
  run.reachSyrup();
  // Bowl 2, not the default 1 of dip(), so the icing has to take its colour from the bowl that was
  // tapped.
  Object& bowl = run.shelfItem("SyrupShelf", 2);
  const glm::vec4 colour = bowl.getComponent<SyrupItem>()->syrupColor;
  run.dip(2);
  // dip() returns before the icing shows, so the colours are compared only once it is visible.
  ASSERT_TRUE(
      run.until([&] { return run.syrup().selectedSyrup && run.donut().syrupRender->object().activeSelf(); }));
  EXPECT_EQ(run.donut().syrupRender->material().color(), colour);
  EXPECT_EQ(glm::vec4(run.syrup().syrupParticles->settings().startColour.min), colour);
  ASSERT_TRUE(run.until([&] { return run.sweet().enabled() && run.sweet().canSelect; }));
  EXPECT_FALSE(run.syrup().enabled());
  EXPECT_FLOAT_EQ(run.ui().sliderValue, 0.66f);

  Object& jarObject = run.shelfItem("SweetsShelf", 0);
  SweetHolder& jar = *jarObject.getComponent<SweetHolder>();
  const glm::vec3 shelf = jarObject.transform().position();
  run.tap(jarObject);
  ASSERT_TRUE(run.until([&] { return run.sweet().canPut; }));
  EXPECT_TRUE(jar.Spawn);
  // The dot product is 1 for an upright jar and -1 for one turned over; -0.999 allows a tilt of
  // about 2.5 degrees.
  EXPECT_LT(glm::dot(jarObject.transform().up(), glm::vec3(0, 1, 0)), -0.999f) << "upside down";
  // A drag far past the box stays inside it; lifting the finger snaps the jar back over the donut.
  const glm::vec2 c = run.screen(run.donut().transform().position());
  run.touch(TouchPhase::Began, c);
  // Offsets of thousands of pixels push against the limits on both axes; the 1e-5 below only
  // absorbs float rounding.
  for (glm::vec2 to : {c + glm::vec2(3000, 0), c + glm::vec2(-3000, 2500), c + glm::vec2(0, -3000)}) {
    run.touch(TouchPhase::Moved, to);
    const glm::vec3 p = jarObject.transform().position();
    EXPECT_GE(p.x, run.sweet().moveXRange.x - 1e-5f);
    EXPECT_LE(p.x, run.sweet().moveXRange.y + 1e-5f);
    EXPECT_GE(p.z, run.sweet().moveZRange.x - 1e-5f);
    EXPECT_LE(p.z, run.sweet().moveZRange.y + 1e-5f);
  }
  run.touch(TouchPhase::Ended, c);
  // Compared exactly: on release the jar must be on the spot itself, not on its way there.
  EXPECT_EQ(jarObject.transform().position(), run.sweet().sweetActivePos->transform().position());
  // Spawn turns false when the pouring ends. The count taken then is compared again after the jar
  // is back on its shelf, so nothing may pour on the way.
  ASSERT_TRUE(run.until([&] { return !jar.Spawn; }));
  const int spawned = jar.spawned();
  EXPECT_GT(spawned, 30);
  EXPECT_LE(spawned, 50);
  ASSERT_TRUE(run.until([&] { return count(trace, "win") == 1; }));
  EXPECT_LT(glm::distance(jarObject.transform().position(), shelf), 1e-4f) << "back on its shelf";
  EXPECT_EQ(jar.spawned(), spawned);
  EXPECT_FLOAT_EQ(run.ui().sliderValue, 1.0f);
  int stuck = 0;
  // Sprinkles that stuck are children of the donut; those that missed stay under the shelf, where
  // the last loop looks for them.
  for (Object* child : run.donut().object().children()) stuck += child->getComponent<SweetItem>() ? 1 : 0;
  EXPECT_GT(stuck, 5) << "sprinkles ride on the donut";
  // Reports after the last station change nothing.
  run.level().reportAction(true);
  run.level().OnLevelAction(true);
  // Gives a hand-over or a second win set off by the late reports time to show up in the trace.
  run.stepSeconds(1.5f);
  EXPECT_EQ(count(trace, "win"), 1);
  EXPECT_EQ(count(trace, "donut_station_done"), 3);
  // Sprinkles that missed lie on the counter instead of falling for ever.
  for (Object* o : run.world().find("SweetsShelf")->children()) {
    // The shelf's children include the jars too, so only those with a SweetItem are checked.
    if (o->getComponent<SweetItem>()) {
      EXPECT_GT(o->transform().position().y, -0.01f);
    }
  }
}

TEST(DonutLevel, ASecondReportDuringAHandOverDoesNotSkipAStation) {
  DonutLevel run;
  run.fry(2.5f);
  // One frame after the lift the first report is taken and the hand-over is still running, which
  // is when the extra reports must arrive.
  run.step();
  EXPECT_TRUE(run.level().changingStation());
  run.level().reportAction(true);
  run.level().reportAction(true);
  // Had either extra report counted, the state would have moved past syrup.
  EXPECT_EQ(run.level().donutState, DonutState::syrup);
  ASSERT_TRUE(run.until([&] { return run.syrup().enabled(); }));
  EXPECT_FALSE(run.sweet().enabled());
  EXPECT_FALSE(run.level().changingStation());
}

TEST(DonutLevel, AStationThatFinishesBehindTheChestScreenHandsOverOnResume) {
  flowtest::TraceRecorder trace;
  DonutLevel run;
  run.reachSyrup();
  run.dip();
  // The pause does not stop a dip already under way; it holds back the report that would change
  // the station.
  run.level().PauseLevelPlaying();
  // The dip finishes while paused: the station reports and disables itself, the report waits.
  ASSERT_TRUE(run.until([&] { return !run.syrup().enabled(); }));
  EXPECT_EQ(run.level().heldReportCount(), 1u);
  EXPECT_EQ(run.level().donutState, DonutState::syrup);
  // Time alone must not release the held report; only the resume may.
  run.stepSeconds(1.0f);
  run.level().ResumeLevelPlaying();
  // No frame is stepped in between: the resume itself delivers the report and changes the state.
  EXPECT_EQ(run.level().donutState, DonutState::sweets);
  ASSERT_TRUE(run.until([&] { return run.sweet().enabled() && run.sweet().canSelect; }));
}

TEST(DonutLevel, OnlyATapChoosesABowlOrAJarNotAFingerSlidingOntoIt) {
  DonutLevel run;
  run.reachSyrup();
  Object& bowl = run.shelfItem("SyrupShelf", 0);
  const glm::vec2 onBowl = run.screen(bowl.transform().position() + glm::vec3(0, 0.02f, 0));
  // The finger goes down 500 pixels below the bowl and is lifted on it, so the release alone would
  // hit.
  run.touch(TouchPhase::Began, onBowl + glm::vec2(0, -500));
  run.touch(TouchPhase::Moved, onBowl);
  run.touch(TouchPhase::Ended, onBowl);
  // Leaves time for a wrongly accepted choice to take effect before the flags are read.
  run.stepSeconds(0.6f);
  EXPECT_TRUE(run.syrup().selectSyrup);
  EXPECT_FALSE(run.syrup().selectedSyrup);
  run.tap(bowl, {0, 0.02f, 0});
  EXPECT_FALSE(run.syrup().selectSyrup);
  EXPECT_EQ(run.syrup().selectedSyrup.get(), bowl.getComponent<SyrupItem>());
}

TEST(DonutLevel, AJarWithoutSprinklesPoursNothingAndTheLevelStillEnds) {
  flowtest::TraceRecorder trace;
  LogCapture log;
  DonutLevel run([](World& world) {
    // Every jar is emptied, so the result does not depend on which one is tapped.
    for (Object* jar : world.find("SweetsShelf")->children())
      jar->getComponent<SweetHolder>()->sweetTemplates.clear();
  });
  run.reachSweets();
  run.tap(run.shelfItem("SweetsShelf", 1));
  // Longer than the default wait, since it spans the whole sweets station from the tap to the win.
  ASSERT_TRUE(run.until([&] { return count(trace, "win") == 1; }, 10.0f));
  EXPECT_EQ(run.shelfItem("SweetsShelf", 1).getComponent<SweetHolder>()->spawned(), 0);
  EXPECT_TRUE(log.contains(SweetHolder::kNoTemplatesMessage));
}

TEST(DonutLevel, BehindTheChestScreenNothingFriesAndNoSwipeCounts) {
  DonutLevel run;
  // Not fry(), which would lift the basket at the end; here it has to stay down through the pause.
  run.swipe(-200.0f);
  ASSERT_TRUE(run.until([&] { return run.maker().wasDown; }));
  run.stepSeconds(0.5f);
  run.level().PauseLevelPlaying();
  const float fried = run.maker().currentFryTime;
  const glm::quat needle = run.maker().meter3DIndicator->transform().localRotation();
  run.stepSeconds(2.0f);
  run.swipe(200.0f);
  run.step(2);
  // Equality without tolerance: not even one frame of frying may slip in, and the needle must rest
  // with it.
  EXPECT_EQ(run.maker().currentFryTime, fried);
  EXPECT_EQ(run.maker().meter3DIndicator->transform().localRotation(), needle);
  // Lifting the basket disables the maker, so enabled() tells whether the swipe was taken.
  EXPECT_TRUE(run.maker().enabled()) << "the lift behind the pause was not taken";
  run.level().ResumeLevelPlaying();
  run.stepSeconds(0.5f);
  EXPECT_GT(run.maker().currentFryTime, fried);
  // The same swipe counts once the level runs again, which shows that the pause alone blocked it.
  run.swipe(200.0f);
  EXPECT_FALSE(run.maker().enabled());
}
