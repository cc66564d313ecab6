// The walkie-talkie level in its own scene, played with touches: the tray shuffle, the screws and the
// cover (only in play, only the level's own presses), the fit rule, the closing and its timing, the
// countdown against the last part, and the chest-screen pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "core/FlowTestSupport.h"
#include "minigames/LevelSession.h"
#include "minigames/WirelessPhone_LevelManager/ItemWirelessPhone.h"
#include "minigames/WirelessPhone_LevelManager/OpeningWirelessPhone.h"
#include "minigames/WirelessPhone_LevelManager/ScrewWirelessPhone.h"
#include "minigames/WirelessPhone_LevelManager/WirelessPhoneScene.h"
#include "minigames/WirelessPhone_LevelManager/WirelessPhone_LevelManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiFactory.h"
#include "tools/autoplay/ScreenAim.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

using leveltest::kFrame;

// Positions reached by movement carry rounding errors, so points closer than 0.0001 count as
// equal. Where a test needs an exact match it compares with == instead.
bool same(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-4f; }

class PhoneLevel : public leveltest::LevelSession {
 public:
  // The beforeStart callback receives the level before its first frame, which is the moment to
  // read the scene as built, with the parts not yet shuffled. Left empty, it changes nothing.
  explicit PhoneLevel(uint64_t seed = 1, std::function<void(WirelessPhone_LevelManager&)> beforeStart = {})
      : LevelSession({.seed = seed,
                      .sceneName = "WirelessPhone",
                      .build = buildWirelessPhoneScene,
                      .uiSystem = true,
                      .pointerRays = true,
                      .beforeFirstFrame = leveltest::onLevel(beforeStart),
                      .firstFrames = 3}) {}

  WirelessPhone_LevelManager& level() { return *world().findComponent<WirelessPhone_LevelManager>(); }
  OpeningWirelessPhone& cover() { return *level().openingWirelessPhone; }
  std::vector<ScrewWirelessPhone*> screws() {
    std::vector<ScrewWirelessPhone*> out;
    for (auto& s : cover().screws) out.push_back(s.get());
    return out;
  }
  ItemWirelessPhone& part(int i) {
    return *level().items[static_cast<size_t>(i)]->getComponent<ItemWirelessPhone>();
  }
  glm::vec3 slot(ItemWirelessPhone& p) { return p.targetPos->transform().position(); }
  // The first tap is spent on clearing the start panel, so it goes to a corner. The wait lets the
  // set finish turning, because the screws are tapped at the screen positions they have
  // afterwards.
  void startPlay() {
    tap({20.0f, 20.0f});
    stepSeconds(0.8f);  // the set turns its back
  }
  void tapScrews() {
    for (ScrewWirelessPhone* s : screws()) tap(screen(s->transform().position()));
  }
  // Start, screws out, cover open, camera close: the parts can be taken.
  void openUp() {
    startPlay();
    tapScrews();
    // The steps run one after another: 0.5 s for the screws, 0.5 s for the cover, 0.75 s for the
    // camera, and 0.1 s to spare. A change to one of these durations has to be followed here.
    stepSeconds(0.5f + 0.5f + 0.75f + 0.1f);
    // A failed ASSERT leaves this helper but not the test that called it, so the test would carry
    // on with parts that cannot be taken.
    ASSERT_TRUE(level().canSelect);
  }
  // Picks the part up and lets it go where its carried point lands over `drop`; the last move and the
  // release can be split by the caller with `release = false`.
  void carry(ItemWirelessPhone& p, const glm::vec3& drop, bool release = true) {
    // The position and its distance from the camera are taken before the press, since the part
    // follows the finger from then on. The distance is what turns the drop point into the screen
    // point to move to.
    const glm::vec3 from = p.transform().position();
    const float depth = glm::distance(camera().transform().position(), from);
    touch(TouchPhase::Began, screen(from));
    touch(TouchPhase::Moved, autoplay::screenPointOverGoal(camera(), drop, depth));
    // The lift is sent at the place where the drag began, not over the drop. The part stays where
    // the last move carried it, so that move alone decides whether it fits.
    if (release) touch(TouchPhase::Ended, screen(from));
  }
};

}  // namespace

TEST(WirelessPhone, TheShuffleMovesPartsOnlyAmongTheTrayPlacesAndTheyReturnThere) {
  std::vector<glm::vec3> places;
  {
    // The places are recorded before the first frame, as the scene lays them out. The inner block
    // ends this session before the shuffled ones are started.
    PhoneLevel reference(1, [&](WirelessPhone_LevelManager& level) {
      for (auto& p : level.items) places.push_back(p->transform().position());
    });
  }
  // A single shuffle may by chance leave every part where it was, so a move is asked for across
  // the eight seeds together and not for each one.
  bool anyMoved = false;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    PhoneLevel game(seed);
    game.openUp();  // the tray is shown now: the parts' own start has come and gone
    std::vector<glm::vec3> now;
    for (int i = 0; i < wirelessphonescene::kPartCount; ++i) {
      ItemWirelessPhone& p = game.part(i);
      EXPECT_TRUE(same(p.startPos, p.transform().position())) << seed;
      now.push_back(p.startPos);
      anyMoved |= !same(p.startPos, places[static_cast<size_t>(i)]);
    }
    // Each original place must be matched by exactly one part: 0 would mean an empty place and 2 a
    // doubled one. This proves a pure exchange of places without fixing which part lands where.
    for (const glm::vec3& place : places) {
      EXPECT_EQ(std::count_if(now.begin(), now.end(), [&](const glm::vec3& p) { return same(p, place); }), 1)
          << "a tray place left empty or doubled, seed " << seed;
    }
  }
  EXPECT_TRUE(anyMoved);
}

TEST(WirelessPhone, ScrewsAnswerOnlyTheLevelsOwnPressesInPlay) {
  enum class When { BeforeTheStart, AfterTheLoss, ThroughAPanel };
  for (When when : {When::BeforeTheStart, When::AfterTheLoss, When::ThroughAPanel}) {
    PhoneLevel game;
    if (when != When::BeforeTheStart) game.startPlay();
    if (when == When::AfterTheLoss) game.ui().OnLoseLevel();
    if (when == When::ThroughAPanel) {
      // The image stretches over the whole canvas, so it lies over every screw on the screen. The
      // extra step brings the panel into effect before the taps arrive.
      Canvas& canvas = makeCanvas(game.world(), "Cover", {.sortOrder = 5});
      makeImage(game.world(), "CoverImage", canvas.object(),
                {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}});
      game.step();
    }
    if (when == When::BeforeTheStart) {
      // The tap that clears the start panel lands on a screw: it starts play and nothing else.
      game.tap(game.screen(game.screws().front()->transform().position()));
    } else {
      game.tapScrews();
    }
    // Screws, cover and camera need 1.75 s in all, so after 2.5 s a screw that had wrongly
    // answered would have brought up the open cover and the tray as well.
    game.stepSeconds(2.5f);
    for (ScrewWirelessPhone* s : game.screws()) EXPECT_FALSE(s->done) << static_cast<int>(when);
    EXPECT_FALSE(game.cover().opened()) << static_cast<int>(when);
    EXPECT_FALSE(game.level().canSelect) << static_cast<int>(when);
    EXPECT_FALSE(game.level().itemsHolder->activeSelf()) << static_cast<int>(when);
  }
}

TEST(WirelessPhone, TheLastScrewOpensTheCoverThenTheCameraComesCloseAndTheTrayShows) {
  PhoneLevel game;
  game.startPlay();
  // The resting places are read after the set has turned and before a screw is touched. They are
  // local positions, so the outward offset can be added whichever way the set faces.
  std::vector<glm::vec3> rest;
  for (ScrewWirelessPhone* s : game.screws()) rest.push_back(s->transform().localPosition());
  const glm::vec3 closed = game.cover().transform().localPosition();
  game.tapScrews();
  // This is just past the 0.5 s a screw takes to come out. The cover already reports itself opened
  // here, at the start of its slide, so opened() alone does not mean that the parts can be taken.
  game.stepSeconds(0.55f);
  for (size_t i = 0; i < rest.size(); ++i)
    EXPECT_TRUE(same(game.screws()[i]->transform().localPosition(), rest[i] + ScrewWirelessPhone::kOutBy));
  EXPECT_TRUE(game.cover().opened());
  EXPECT_FALSE(game.level().canSelect);  // the cover is still sliding
  game.stepSeconds(0.5f + 0.75f + 0.05f);
  EXPECT_TRUE(same(game.cover().transform().localPosition(), closed + OpeningWirelessPhone::kSlideBy));
  EXPECT_TRUE(same(game.camera().transform().position(), game.level().cameraNearPos->transform().position()));
  EXPECT_TRUE(game.level().canSelect);
  EXPECT_TRUE(game.level().itemsHolder->activeInHierarchy());
}

TEST(WirelessPhone, ALossWhileTheLastScrewComesOutKeepsThePartsOutOfReach) {
  PhoneLevel game;
  game.startPlay();
  game.tapScrews();
  // The loss arrives with the last screw still on its way out, when the rest of the opening is
  // already due to follow. The chain must break off there, leaving the tray hidden and the camera
  // at its starting place.
  game.ui().OnLoseLevel();
  game.stepSeconds(2.5f);
  EXPECT_FALSE(game.level().canSelect);
  EXPECT_FALSE(game.level().itemsHolder->activeSelf());
  EXPECT_TRUE(
      same(game.camera().transform().position(), game.level().cameraStartPos->transform().position()));
}

TEST(WirelessPhone, APartFitsOnlyWhenDraggedToWithinTheToleranceOfItsSlot) {
  struct Case {
    const char* name;
    glm::vec2 offset;
    bool fits;
  };
  // The tolerance applies to x and y separately: 0.044 on both is about 0.062 away in a straight
  // line and still fits, while 0.046 on one axis alone does not. The limit therefore lies between
  // 0.044 and 0.046.
  const Case cases[] = {{"on the slot", {0.0f, 0.0f}, true},
                        {"0.044 both ways", {0.044f, -0.044f}, true},
                        {"0.046 on x", {0.046f, 0.0f}, false},
                        {"0.046 on y", {0.0f, 0.046f}, false}};
  for (const Case& c : cases) {
    PhoneLevel game;
    game.openUp();
    ItemWirelessPhone& p = game.part(0);
    // Both places are read before the drag, because the part ends up at one of them: exactly on
    // the slot when it fits, even if let go 0.044 away, or back at its tray place when it does
    // not.
    const glm::vec3 start = p.startPos, goal = game.slot(p);
    game.carry(p, goal + glm::vec3(c.offset, 0.0f), false);
    EXPECT_FLOAT_EQ(p.transform().position().z, WirelessPhone_LevelManager::kDragZ) << c.name;
    game.touch(TouchPhase::Ended, {0.0f, 0.0f});  // the lift, wherever the finger is, ends the owned press
    EXPECT_EQ(p.isDone, c.fits) << c.name;
    EXPECT_EQ(game.level().currentItems, c.fits ? 1 : 0) << c.name;
    EXPECT_TRUE(same(p.transform().position(), c.fits ? goal : start)) << c.name;
  }
}

TEST(WirelessPhone, ABareTapNeverFitsAPartEvenOneLyingOnItsSlot) {
  PhoneLevel game;
  game.openUp();
  ItemWirelessPhone& p = game.part(0);
  // An offset of 0.01 on x and y is well inside the tolerance, so the missing drag is the one
  // thing that keeps this part from fitting.
  p.SetTrayPlace(game.slot(p) + glm::vec3(0.01f, 0.01f, -0.03f));
  game.step(2);
  game.tap(game.screen(p.transform().position()));
  EXPECT_FALSE(p.isDone);
  EXPECT_EQ(game.level().currentItems, 0);
}

TEST(WirelessPhone, TheFourthPartStopsTheCountdownAndTheWinComesAfterTheClosing) {
  flowtest::TraceRecorder trace;
  PhoneLevel game;
  game.openUp();
  // Each of the four parts adds a quarter to the slider, from 0.25 up to 1.0.
  for (int i = 0; i < wirelessphonescene::kPartCount; ++i) {
    game.carry(game.part(i), game.slot(game.part(i)));
    EXPECT_NEAR(game.ui().sliderValue, 0.25f * static_cast<float>(i + 1), 1e-5f) << i;
  }
  // The countdown and play stop with the last part, before the closing begins. Otherwise the time
  // could run out during the 2.9 s until the win and turn it into a loss.
  EXPECT_FALSE(game.ui().timerRunning());
  EXPECT_FALSE(game.level().isPlaying);
  const double fitted = game.world().time().time;
  // The loop ends on the frame that reports the win, so the time measured below is accurate to a
  // few frames. The limit of 240 frames keeps a win that does not come from hanging the test.
  for (int f = 0; f < 4 * 60 && trace.named("win").empty(); ++f) game.step();
  ASSERT_EQ(trace.named("win").size(), 1u);
  EXPECT_NEAR(game.world().time().time - fitted, 2.9f, 2.5f * kFrame);
  EXPECT_TRUE(game.level().screenQuad->activeSelf());
  // This comparison is exact on purpose of the closing: the cover has to end on its stored start
  // position, not merely close to it.
  EXPECT_TRUE(game.cover().transform().localPosition() == game.cover().startPos);
  EXPECT_TRUE(trace.named("loss").empty());
}

TEST(WirelessPhone, TheLastPartAndTheCountdownInOneFrameEndTheLevelOnce) {
  for (bool partFirst : {true, false}) {
    flowtest::TraceRecorder trace;
    PhoneLevel game;
    game.openUp();
    for (int i = 0; i + 1 < wirelessphonescene::kPartCount; ++i)
      game.carry(game.part(i), game.slot(game.part(i)));
    ItemWirelessPhone& last = game.part(wirelessphonescene::kPartCount - 1);
    // The part hangs over its slot with just the lift missing, so the test can choose on which
    // side of the countdown's end that lift falls.
    game.carry(last, game.slot(last), false);
    game.ui().StartTimer(kFrame * 0.5f);  // runs out in the next frame's routines
    // With partFirst the lift arrives in the frame in which the countdown would run out, and the
    // part wins. Without it this extra frame lets the time run out first, so the lift comes after
    // the loss and must not fit the part.
    if (!partFirst) game.step();
    game.touch(TouchPhase::Ended, {0.0f, 0.0f});
    // The wait is longer than the 2.9 s between the last part and the win, so a second ending
    // would have been recorded by now.
    game.stepSeconds(3.5f);
    EXPECT_EQ(trace.named("win").size() + trace.named("loss").size(), 1u) << partFirst;
    EXPECT_EQ(trace.named("win").size(), partFirst ? 1u : 0u) << partFirst;
    EXPECT_EQ(last.isDone, partFirst);
  }
}

TEST(WirelessPhone, APartLetGoOnItsSlotBehindTheChestScreenCountsOnResume) {
  PhoneLevel game;
  game.openUp();
  ItemWirelessPhone& p = game.part(1);
  game.carry(p, game.slot(p), false);
  // The pause falls between the drag and the lift. The part still locks into its slot at once, but
  // the level's count stays at 0 until resume raises it to 1, so progress does not advance behind
  // the chest screen.
  game.level().PauseLevelPlaying();
  game.touch(TouchPhase::Ended, {0.0f, 0.0f});
  EXPECT_TRUE(p.isDone);
  EXPECT_EQ(game.level().currentItems, 0);
  game.level().ResumeLevelPlaying();
  EXPECT_EQ(game.level().currentItems, 1);
}
