// The paper-toss level in its own scene, played with swipes: the throw's direction and its preview,
// scores and misses with their timings, balls that never settle, outcomes behind a pause, spent balls,
// and the scripted player's aim.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "core/FlowTestSupport.h"
#include "core/Wallet.h"
#include "minigames/LevelSession.h"
#include "minigames/PaperToss_LevelManager/BallToss.h"
#include "minigames/PaperToss_LevelManager/PaperTossBot.h"
#include "minigames/PaperToss_LevelManager/PaperTossScene.h"
#include "minigames/PaperToss_LevelManager/PaperToss_LevelManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

using leveltest::kFrame;

class PaperTossLevel : public leveltest::LevelSession {
 public:
  PaperTossLevel()
      : LevelSession({.sceneName = "PaperToss",
                      .build = buildPaperTossScene,
                      .resetCanvas = true,
                      .addSystems = [](World& w) {
                        w.createObject("Wallet").addComponent<Wallet>();  // the money a basket pays
                      }}) {}

  PaperToss_LevelManager& level() { return *world().findComponent<PaperToss_LevelManager>(); }
  Rigidbody& waiting() { return *level().ballRg; }
  Object& basket() { return *world().find("Basket"); }
  int balls() { return static_cast<int>(world().findWithTag("Player").size()); }
  LineRenderer& preview() { return *level().lineVisuale; }

  // A swipe from the waiting ball by `pixels` on the screen.
  void swipe(glm::vec2 pixels, TouchPhase last = TouchPhase::Ended) {
    const glm::vec2 from = screen(waiting().object().transform().position());
    touch(TouchPhase::Began, from);
    touch(TouchPhase::Moved, from + pixels * 0.5f);
    touch(TouchPhase::Moved, from + pixels);
    touch(last, from + pixels);
  }
  // The waiting ball let go at `at`, falling from rest.
  BallToss& drop(const glm::vec3& at) {
    Rigidbody& body = waiting();
    body.object().transform().setPosition(at);
    body.setIsKinematic(false);
    body.setVelocity(glm::vec3(0.0f));
    level().canPress = false;  // as a throw leaves it
    return *body.object().getComponent<BallToss>();
  }
  glm::vec3 overBasket() { return basket().transform().position() + glm::vec3(0.0f, 0.8f, 0.0f); }
  // A clear spot of carpet beside the basket; `n` picks another one, away from balls lying there.
  glm::vec3 onFloor(int n = 0) {
    return basket().transform().position() + glm::vec3(0.9f - 0.3f * static_cast<float>(n), 0.2f, 0.6f);
  }
  // Steps until the ball's first floor contact has started its miss timer; false if none within 1 s.
  bool untilLanded(const BallToss& ball) {
    for (int i = 0; i < 60 && !ball.missTimerStarted(); ++i) step();
    return ball.missTimerStarted();
  }
};

}  // namespace

TEST(PaperToss, SwipeUpThrowsUpAndAwayAndSidewaysFollowsTheFinger) {
  struct Case {
    glm::vec2 pixels;
    int screenSide;  // which way the ball should drift on the screen
  };
  for (const Case c : {Case{{0.0f, 500.0f}, 0}, Case{{120.0f, 500.0f}, 1}, Case{{-120.0f, 500.0f}, -1}}) {
    PaperTossLevel t;
    const glm::vec3 spawn = t.waiting().object().transform().position();
    Rigidbody& ball = t.waiting();
    t.swipe(c.pixels);
    EXPECT_FALSE(ball.isKinematic());
    EXPECT_FALSE(t.level().canPress);
    const glm::vec3 v = ball.velocity();
    EXPECT_GT(v.y, 1.0f) << c.pixels.x;
    EXPECT_LT(v.z, -1.0f) << c.pixels.x;  // away from the camera, towards the basket
    t.step(10);
    const float drift = t.screen(ball.object().transform().position()).x - t.screen(spawn).x;
    if (c.screenSide == 0) {
      EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    } else {
      EXPECT_GT(drift * static_cast<float>(c.screenSide), 5.0f) << c.pixels.x;
    }
  }
}

TEST(PaperToss, PreviewShowsWhileDownAndTracesTheUnitMassFlight) {
  PaperTossLevel t;
  EXPECT_FALSE(t.preview().enabled());
  const glm::vec3 spawn = t.waiting().object().transform().position();
  Rigidbody& ball = t.waiting();
  const glm::vec2 from = t.screen(spawn);
  t.touch(TouchPhase::Began, from);
  t.touch(TouchPhase::Moved, from + glm::vec2(0.0f, 450.0f));
  ASSERT_TRUE(t.preview().enabled());
  ASSERT_EQ(t.preview().positionCount(), t.level().segments);
  EXPECT_NEAR(glm::distance(t.preview().getPosition(0), spawn), 0.0f, 1e-4f);
  const std::vector<glm::vec3> shown = t.preview().positions();
  t.touch(TouchPhase::Ended, from + glm::vec2(0.0f, 450.0f));
  EXPECT_FALSE(t.preview().enabled());
  // The ball flies along the line it was shown: point i is where it is after i / 15 s.
  const int at = 9;
  t.stepSeconds(static_cast<float>(at) / 15.0f - kFrame);
  EXPECT_NEAR(glm::distance(ball.object().transform().position(), shown[at]), 0.0f, 0.06f);
}

TEST(PaperToss, ACancelledTouchThrowsNothingAndTakesThePreviewAway) {
  PaperTossLevel c;
  Rigidbody& kept = c.waiting();
  const glm::vec2 down = c.screen(kept.object().transform().position());
  c.touch(TouchPhase::Began, down);
  c.touch(TouchPhase::Moved, down + glm::vec2(0.0f, 300.0f));
  c.touch(TouchPhase::Canceled, down + glm::vec2(0.0f, 300.0f));
  EXPECT_FALSE(c.preview().enabled());
  EXPECT_TRUE(kept.isKinematic());
  EXPECT_TRUE(c.level().canPress);
  c.touch(TouchPhase::Ended, down + glm::vec2(0.0f, 300.0f));  // a stray end after the cancel
  EXPECT_TRUE(kept.isKinematic());
  c.swipe({0.0f, 400.0f});
  EXPECT_FALSE(kept.isKinematic());
}

TEST(PaperToss, ScoresPayAndSlideTheBasketAndTheThirdWinsAtOnce) {
  PaperTossLevel t;
  flowtest::TraceRecorder trace;
  const float spotX = t.basket().parent()->transform().position().x;
  for (int scored = 1; scored <= 3; ++scored) {
    BallToss& ball = t.drop(t.overBasket());
    t.stepSeconds(0.6f);
    ASSERT_TRUE(ball.done) << scored;
    EXPECT_EQ(t.level().doneBalls, scored);
    EXPECT_FLOAT_EQ(t.ui().sliderValue, static_cast<float>(scored) / 3.0f);
    EXPECT_EQ(t.ui().money(), 15 * scored);
    if (scored == 3) break;
    t.stepSeconds(0.5f);  // praise, then the basket slides and a new ball waits
    EXPECT_LE(std::abs(t.basket().transform().position().x - spotX), t.level().moveXRange + 1e-4f);
    EXPECT_TRUE(t.level().canPress);
  }
  EXPECT_TRUE(t.level().ended());
  EXPECT_FALSE(t.level().isPlaying);
  EXPECT_EQ(trace.named("win").size(), 1u);
  EXPECT_TRUE(t.ui().winFlowStarted());
  EXPECT_EQ(t.ui().currentLivesCount, 3);
}

TEST(PaperToss, FloorMissesCostALifeTwoSecondsLaterUnlessTheBallDropsInMeanwhile) {
  PaperTossLevel t;
  BallToss& missed = t.drop(t.onFloor());
  ASSERT_TRUE(t.untilLanded(missed));
  t.stepSeconds(1.9f);
  EXPECT_EQ(t.ui().currentLivesCount, 3);
  t.stepSeconds(0.15f);
  EXPECT_EQ(t.ui().currentLivesCount, 2);
  EXPECT_TRUE(t.level().canPress);  // the next ball at once

  // The missed ball rolling into the basket later scores nothing.
  Rigidbody& spent = *missed.object().getComponent<Rigidbody>();
  spent.object().transform().setPosition(t.overBasket());
  spent.setVelocity(glm::vec3(0.0f));
  t.stepSeconds(0.6f);
  EXPECT_EQ(t.level().doneBalls, 0);

  // A ball that lands, bounces in within the two seconds, scores and costs nothing.
  BallToss& lucky = t.drop(t.onFloor(1));
  ASSERT_TRUE(t.untilLanded(lucky));
  lucky.object().transform().setPosition(t.overBasket());
  t.stepSeconds(2.5f);
  EXPECT_EQ(t.level().doneBalls, 1);
  EXPECT_EQ(t.ui().currentLivesCount, 2);
}

TEST(PaperToss, ABallThatNeverSettlesIsAMissSoTheLevelGoesOn) {
  PaperTossLevel t;
  BallToss& stuck = t.drop(t.overBasket() + glm::vec3(0.0f, 1.0f, 0.0f));
  Rigidbody& body = *stuck.object().getComponent<Rigidbody>();
  body.setUseGravity(false);  // caught on something that is neither floor nor basket
  t.stepSeconds(stuck.settleSeconds - 0.2f);
  EXPECT_EQ(t.ui().currentLivesCount, 3);
  t.stepSeconds(0.4f);
  EXPECT_TRUE(stuck.done);
  EXPECT_EQ(t.ui().currentLivesCount, 2);
  EXPECT_TRUE(t.level().canPress);
}

TEST(PaperToss, OutcomesBehindThePauseCountOnResume) {
  PaperTossLevel t;
  t.level().PauseLevelPlaying();
  t.drop(t.overBasket());
  t.stepSeconds(0.6f);
  EXPECT_EQ(t.level().doneBalls, 0);
  EXPECT_EQ(static_cast<int>(t.level().heldReportCount()), 1);
  t.level().ResumeLevelPlaying();
  EXPECT_EQ(t.level().doneBalls, 1);
  t.stepSeconds(1.0f);
  EXPECT_TRUE(t.level().canPress);  // the next ball came
}

TEST(PaperToss, SpentBallsClearAndThreeMissesLose) {
  PaperTossLevel t;
  flowtest::TraceRecorder trace;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(t.untilLanded(t.drop(t.onFloor(i))));
    t.stepSeconds(2.1f);
  }
  EXPECT_EQ(trace.named("loss").size(), 1u);
  EXPECT_TRUE(t.level().ended());
  t.stepSeconds(3.0f);
  EXPECT_LE(t.balls(), 1);  // only the one that was waiting when the level ended
}

TEST(PaperTossBot, SolvedSwipeCarriesTheBallThroughTheAimPoint) {
  const glm::vec3 right{-1.0f, 0.0f, 0.0f};
  const glm::vec3 up = glm::normalize(glm::vec3(0.0f, 0.94f, -0.34f));
  const glm::vec3 from{0.0f, 0.9f, -0.2f};
  for (const glm::vec3 to :
       {glm::vec3(0.0f, 0.6f, -3.0f), glm::vec3(0.5f, 0.6f, -3.0f), glm::vec3(-0.5f, 0.6f, -3.2f)}) {
    const std::optional<glm::vec3> d = autoplay::PaperTossBot::solveSwipe(from, to, 9.81f, right, up);
    ASSERT_TRUE(d) << to.x;
    const glm::vec3 v = -glm::vec3(d->x, d->y, glm::length(*d));
    const float time = (to.z - from.z) / v.z;
    const glm::vec3 at = from + v * time - glm::vec3(0.0f, 0.5f * 9.81f * time * time, 0.0f);
    EXPECT_NEAR(glm::distance(at, to), 0.0f, 1e-3f) << to.x;
  }
}
