// The fake-money level in its own scene, played with touches: the defect marks, taps on fakes and genuine
// notes (several fingers, over the HUD, after the end), a count that disagrees with the table, and the
// drag tools.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/FlowTestSupport.h"
#include "core/Wallet.h"
#include "minigames/LevelSession.h"
#include "minigames/ScanDollars_LevelManager/DefectOnDollar.h"
#include "minigames/ScanDollars_LevelManager/DefectsScanner.h"
#include "minigames/ScanDollars_LevelManager/DollarItem.h"
#include "minigames/ScanDollars_LevelManager/MagnificationGlass.h"
#include "minigames/ScanDollars_LevelManager/ScanDollarsScene.h"
#include "minigames/ScanDollars_LevelManager/ScanDollars_LevelManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "ui/UIManager.h"

using namespace platform;

namespace {

using leveltest::kFrame;

class MoneyLevel : public leveltest::LevelSession {
 public:
  explicit MoneyLevel(uint64_t seed = 1, std::function<void(World&)> adjust = {})
      : LevelSession({.seed = seed,
                      .sceneName = "ScanDollars",
                      .build =
                          [adjust](World& w, Scene& s) {
                            // The adjustment runs once the whole scene exists, so it can find and
                            // change any object the builder made.
                            buildScanDollarsScene(w, s);
                            if (adjust) adjust(w);
                          },
                      .recordTrace = true,
                      .resetCanvas = true,
                      .addSystems =
                          [](World& w) {
                            w.createObject("Wallet").addComponent<Wallet>();  // where the finds' money goes
                          }}) {}

  ScanDollars_LevelManager& level() { return *world().findComponent<ScanDollars_LevelManager>(); }
  std::vector<DollarItem*> notes(bool fake) {
    std::vector<DollarItem*> out;
    // Notes are sorted by their own flag and not by name or order, and the pointers are good only
    // while this level exists.
    for (auto& n : level().baskets)
      if (n->isDefective == fake) out.push_back(n.get());
    return out;
  }
  Object& glass() { return *world().find(scandollarsscene::kGlass); }

  // Aims at the note's centre as the camera sees it, so the tap goes through the same touch path
  // as a player's finger.
  void tap(const DollarItem& note, int finger = 0) {
    LevelSession::tap(screen(note.transform().position()), finger);
  }
};

}  // namespace

// The placement is random, so eight seeds are tried, and the bounds are read from each mark
// instead of being repeated here.
TEST(DefectOnDollar, LandsNearItsNoteAtOneOfThreeHundredSixtyWholeTurns) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    MoneyLevel money(seed);
    std::vector<DefectOnDollar*> marks = money.world().findComponents<DefectOnDollar>();
    ASSERT_EQ(marks.size(), 2u);
    for (DefectOnDollar* mark : marks) {
      const glm::vec3 p = mark->transform().localPosition();
      EXPECT_LE(std::abs(p.x), mark->randXZpos.x) << "seed " << seed;
      // The second component of randXZpos limits z, not height; the mark stays at y = 0 on its
      // note.
      EXPECT_LE(std::abs(p.z), mark->randXZpos.y) << "seed " << seed;
      EXPECT_FLOAT_EQ(p.y, 0.0f);
      // (90, k, 0): the mark's up axis lies along the note's −z... read back its turn about the note's up.
      const glm::vec3 right = mark->transform().localRotation() * glm::vec3(1, 0, 0);
      // A turn by k about the up axis takes x to (cos k, 0, -sin k), hence the minus sign. For k =
      // 30 right is (0.87, 0, -0.5) and 30 comes back; 270 reads as -90, which is still a whole
      // number.
      const float turn = std::atan2(-right.z, right.x) * 180.0f / 3.14159265f;
      const float whole = std::round(turn);
      EXPECT_NEAR(turn, whole, 0.01f) << "seed " << seed;
      const glm::vec3 normal = mark->transform().localRotation() * glm::vec3(0, 0, -1);
      EXPECT_NEAR(normal.y, 1.0f, 1e-4f) << "lies flat, facing up";
    }
  }
}

// The steps build on each other in one level: a wrong tap first, then both fakes up to the win,
// then one more wrong tap that must change nothing.
TEST(ScanDollars, FakesScoreAndWinGenuineNotesCostALifeAndNothingCountsTwiceOrAfterTheEnd) {
  MoneyLevel money;
  std::vector<DollarItem*> fakes = money.notes(true);
  std::vector<DollarItem*> genuine = money.notes(false);
  ASSERT_EQ(fakes.size(), 2u);
  EXPECT_TRUE(money.level().isPlaying) << "play starts at once, under the title";

  money.tap(*genuine[0]);
  money.tap(*genuine[0]);  // the same note again: nothing
  // One life of three is gone, not two, although the note was tapped twice.
  EXPECT_EQ(money.ui().currentLivesCount, 2);
  EXPECT_EQ(money.vibrations(ScanDollars_LevelManager::kWrongMs), 1);
  EXPECT_TRUE(genuine[0]->progressImage->object().activeSelf());

  money.tap(*fakes[0]);
  // Each fake pays 15, and the slider shows the share found: 1 of 2 is 0.5.
  EXPECT_EQ(money.ui().money(), 15);
  EXPECT_FLOAT_EQ(money.ui().sliderValue, 0.5f);
  money.tap(*fakes[0]);
  EXPECT_EQ(money.ui().money(), 15);
  money.tap(*fakes[1]);
  EXPECT_EQ(money.ui().money(), 30);
  EXPECT_FLOAT_EQ(money.ui().sliderValue, 1.0f);
  EXPECT_EQ(money.trace().named("win").size(), 1u);

  money.tap(*genuine[1]);  // after the win a genuine note costs nothing
  EXPECT_EQ(money.ui().currentLivesCount, 2);
  EXPECT_EQ(money.vibrations(ScanDollars_LevelManager::kWrongMs), 1);
  EXPECT_EQ(money.trace().named("win").size(), 1u);
}

TEST(ScanDollars, AfterTheLossNoTapScoresOrWins) {
  MoneyLevel money;
  std::vector<DollarItem*> genuine = money.notes(false);
  // Three different genuine notes are needed, because a second tap on the same one costs nothing
  // and would leave a life over.
  for (int i = 0; i < 3; ++i) money.tap(*genuine[static_cast<size_t>(i)]);
  EXPECT_EQ(money.trace().named("loss").size(), 1u);
  for (DollarItem* fake : money.notes(true)) money.tap(*fake);
  EXPECT_EQ(money.ui().money(), 0);
  EXPECT_TRUE(money.trace().named("win").empty());
}

TEST(ScanDollars, TwoFingersOnTwoFakesInOneFrameBothCount) {
  MoneyLevel money;
  std::vector<DollarItem*> fakes = money.notes(true);
  // Both presses are queued before the single step, so the level has to handle more than one new
  // touch in a frame.
  for (int finger = 0; finger < 2; ++finger)
    money.world().input().pushTouch(finger, TouchPhase::Began,
                                    money.screen(fakes[static_cast<size_t>(finger)]->transform().position()));
  money.step();
  EXPECT_EQ(money.ui().money(), 30);
  EXPECT_EQ(money.trace().named("win").size(), 1u);
}

TEST(ScanDollars, APressTheHudOrTheGlassTakesNeverTapsTheNoteUnderIt) {
  MoneyLevel money;
  DollarItem& fake = *money.notes(true)[0];
  const glm::vec2 onFake = money.screen(fake.transform().position());
  // Only a spot within 5 pixels of the note's centre counts as UI, just enough to claim this tap.
  money.world().input().setOverUiQuery([onFake](glm::vec2 p) { return glm::distance(p, onFake) < 5.0f; });
  money.tap(fake);
  EXPECT_FALSE(fake.done);
  // Clearing the query leaves the glass as the sole thing that can stop the second tap.
  money.world().input().setOverUiQuery({});

  // The glass laid over the note: a press on it picks the glass up.
  money.glass().transform().setPosition(fake.transform().position() + glm::vec3(0.0f, 0.3f, 0.0f));
  money.tap(fake);
  EXPECT_FALSE(fake.done);
  EXPECT_EQ(money.ui().money(), 0);
}

// The scene holds two fakes whatever faultDollarsCount says. A count of 1 must not win after the
// first tap, and a count of 3 must not wait for a third fake that doesn't exist.
TEST(ScanDollars, TheFakesOnTheTableDecideWhenTheCountDisagrees) {
  struct Case {
    int count;
    size_t fakesTappedToWin;
  } cases[] = {{3, 2}, {1, 2}, {2, 2}};
  for (const Case& c : cases) {
    MoneyLevel money(
        1, [&](World& w) { w.findComponent<ScanDollars_LevelManager>(true)->faultDollarsCount = c.count; });
    std::vector<DollarItem*> fakes = money.notes(true);
    EXPECT_EQ(money.level().fakesToFind(), 2) << "count " << c.count;
    money.tap(*fakes[0]);
    EXPECT_TRUE(money.trace().named("win").empty()) << "count " << c.count << ": no early win";
    money.tap(*fakes[1]);
    EXPECT_EQ(money.trace().named("win").size(), 1u) << "count " << c.count;
  }
}

TEST(MagnificationGlass, GlidesAtItsHeightWithZClampedWorksWhenNotPlayingAndGoesHomeInAFifthOfASecond) {
  MoneyLevel money;
  money.level().PauseLevelPlaying();  // the tools answer the finger all the same
  Object& glass = money.glass();
  MagnificationGlass& tool = *glass.getComponent<MagnificationGlass>();
  // The resting pose is saved before the press, which tilts the glass at once.
  const glm::vec3 home = glass.transform().position();
  const glm::quat homeRotation = glass.transform().rotation();
  money.world().input().pushTouch(0, TouchPhase::Began, money.screen(home));
  money.step();
  EXPECT_TRUE(tool.isDraging);
  const glm::vec3 pressEuler = glass.transform().eulerAngles();
  // Euler angles may come back a full turn away from the constant; the remainder folds the
  // difference, so 350 and -10 compare as equal.
  EXPECT_NEAR(std::remainder(pressEuler.x - MagnificationGlass::kPressEuler.x, 360.0f), 0.0f, 0.5f);
  money.world().input().pushTouch(0, TouchPhase::Moved, money.screen({-0.6f, 0.0f, 0.5f}));
  money.step();
  const glm::vec3 held = glass.transform().position();
  // Dragging moves the glass sideways and along the desk but keeps its height.
  EXPECT_FLOAT_EQ(held.y, home.y);
  EXPECT_LT(held.x, home.x - 0.3f);
  // The finger goes far beyond the desk, where the glass must stop at its z limit instead of
  // following.
  money.world().input().pushTouch(0, TouchPhase::Moved, money.screen({-0.6f, 0.0f, 9.0f}));
  money.step();
  EXPECT_LE(glass.transform().position().z, tool.zClamp.y + 0.2f) << "far up the desk: clamped";
  money.world().input().pushTouch(0, TouchPhase::Ended, money.screen({-0.6f, 0.0f, 9.0f}));
  money.step();
  EXPECT_FALSE(tool.isDraging);
  money.step(6);  // 0.1 s: on its way
  EXPECT_GT(glm::distance(glass.transform().position(), home), 0.05f);
  // With the 6 steps before, 13 frames have passed since the release step, about 0.217 s, just
  // over the 0.2 s of the glide home.
  money.step(7);
  EXPECT_LT(glm::distance(glass.transform().position(), home), 1e-4f);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_LT(1.0f - std::abs(glm::dot(glass.transform().rotation(), homeRotation)), 1e-5f);
}

// A small world built by hand takes the place of the level scene: a camera, a collider to press,
// and the two children that the scanner switches on and off.
TEST(DefectsScanner, HidesItsHandAndShowsItsShadowOnlyWhileHeld) {
  log::setStderrEnabled(false);
  World world;
  world.addSystem<PhysicsSystem>();
  Object& cam = world.createObject("Camera");
  cam.setTag("MainCamera");
  cam.transform().setPosition({0.0f, 3.0f, -2.0f});
  cam.transform().lookAt({0.0f, 0.0f, 0.0f});
  Camera& camera = cam.addComponent<Camera>();
  Object& scannerObject = world.createObject("Scanner");
  // The layer has to match the mask given to Connect, 1 shifted by 9, for the press to find the
  // scanner.
  scannerObject.setLayer(9);
  scannerObject.addComponent<BoxCollider>().setSize({0.5f, 0.2f, 0.5f});
  Object& hand = world.createObject("Hand", &scannerObject);
  SpriteRenderer& handIcon = hand.addComponent<SpriteRenderer>();
  Object& shadow = world.createObject("Shadow", &scannerObject);
  // The shadow starts hidden, so seeing it active later proves that the press turned it on.
  shadow.setActive(false);
  DefectsScanner& scanner = scannerObject.addComponent<DefectsScanner>();
  scanner.handIcon = &handIcon;
  scanner.ScanShadow = &shadow;
  scanner.Connect(1u << 9);
  world.step(kFrame);
  // The scanner was never moved from the origin, so the origin's screen point lies on its
  // collider.
  const glm::vec2 at = glm::vec2(camera.worldToScreenPoint({0.0f, 0.0f, 0.0f}));
  world.input().pushTouch(0, TouchPhase::Began, at);
  world.step(kFrame);
  EXPECT_TRUE(scanner.isDraging);
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_TRUE(shadow.activeSelf());
  world.input().pushTouch(0, TouchPhase::Ended, at);
  world.step(kFrame);
  // Letting go must undo both changes, not just end the drag.
  EXPECT_FALSE(scanner.isDraging);
  EXPECT_TRUE(hand.activeSelf());
  EXPECT_FALSE(shadow.activeSelf());
}
