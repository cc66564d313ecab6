// The bomb defusal in its own scene, played with touches: the target draw for any number of parts, the
// picture slots, taps that are not the level's (before the start, through a panel, turned into a drag),
// the turn, the screws and cover, right and wrong parts, the pause and the countdown's start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/FlowTestSupport.h"
#include "minigames/DefuseBomb_LevelManager/BombHintManager.h"
#include "minigames/DefuseBomb_LevelManager/BombHolder.h"
#include "minigames/DefuseBomb_LevelManager/BombScrew.h"
#include "minigames/DefuseBomb_LevelManager/BombWire.h"
#include "minigames/DefuseBomb_LevelManager/DefuseBombScene.h"
#include "minigames/DefuseBomb_LevelManager/DefuseBomb_LevelManager.h"
#include "minigames/DefuseBomb_LevelManager/IBombItem.h"
#include "minigames/LevelSession.h"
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

constexpr uint64_t kWiredCaseSeed = 1;  // draws the wired case: three front wires, buttons on the sides

// Each test builds its own level, so lives, targets and the bomb's pose start fresh. The helpers
// look things up through the running world and turn world positions into screen points, so the
// tests act through touches, as a player would. The exception is faceCamera, which sets the bomb's
// rotation directly.
class BombLevel : public leveltest::LevelSession {
 public:
  // beforeStart gets the level before its first frame, early enough to change the bomb templates
  // before a bomb is made from one. Three frames then run before the test body sees the level.
  explicit BombLevel(uint64_t seed = kWiredCaseSeed,
                     std::function<void(DefuseBomb_LevelManager&)> beforeStart = {})
      : LevelSession({.seed = seed,
                      .sceneName = "DefuseBomb",
                      .build = buildDefuseBombScene,
                      .uiSystem = true,
                      .pointerRays = true,
                      .beforeFirstFrame = leveltest::onLevel(beforeStart),
                      .firstFrames = 3}) {}

  DefuseBomb_LevelManager& level() { return *world().findComponent<DefuseBomb_LevelManager>(); }
  BombHolder& bomb() { return *level().bomb(); }
  BombHintManager& hints() { return *BombHintManager::instance; }
  std::vector<IBombItem*> parts() {
    std::vector<IBombItem*> out;
    for (auto& p : bomb().bombItems) out.push_back(p.get());
    return out;
  }
  // Gives the first part that matches both flags, or null. The tests dereference the result
  // unchecked, so they depend on a seed whose bomb has such a part: a change to the draw or the
  // templates can break them here.
  IBombItem* find(bool target, bool wire) {
    for (IBombItem* p : parts()) {
      if (p->selected == target && (dynamic_cast<BombWire*>(p) != nullptr) == wire) return p;
    }
    return nullptr;
  }
  using LevelSession::tap;
  // The point is worked out from the part's present position, and whatever lies in front of the
  // part there can take the tap. A part on a side has to be turned to the camera first.
  void tap(IBombItem& part) { tap(screen(part.transform().position())); }
  // The first tap only clears the start panel, so it goes near the screen's edge rather than at a
  // part.
  void startPlay() {
    tap({20.0f, 20.0f});
    step(2);
  }
  // Looks at direct children only and keeps their order, so an index means the same screw
  // throughout a test.
  std::vector<Object*> screws() {
    std::vector<Object*> out;
    for (Object* c : bomb().object().children()) {
      if (c->getComponent<BombScrew>()) out.push_back(c);
    }
    return out;
  }
  // Needs play to be running, since screws ignore taps before that. The wait outlasts the cover's
  // move, after which the wires can be reached.
  void openCover() {
    for (Object* s : screws()) tap(screen(s->transform().position()));
    stepSeconds(1.1f);
  }
  // Turns the bomb so the part's face looks at the camera.
  void faceCamera(IBombItem& part) {
    // A part's face looks along its local -z, so this is the face's direction in the world.
    const glm::vec3 out = part.transform().rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    Transform& t = bomb().transform();
    // The camera rests on the bomb's -z side. The correction is in world space, so it multiplies
    // from the left, on top of the turn the bomb already has; this lets one part be faced after
    // another.
    t.setRotation(fromToRotation(out, glm::vec3(0.0f, 0.0f, -1.0f)) * t.rotation());
    step(2);
  }
};

}  // namespace

TEST(DefuseBomb, TargetsAreDistinctNumberedInDrawOrderAndABombWithFewPartsNeverLoops) {
  for (size_t partsLeft : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{6}}) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      // The templates are cut down rather than the bomb, because the targets are already drawn by
      // the time the constructor returns. Lists that are already short enough stay as they are.
      BombLevel game(seed, [partsLeft](DefuseBomb_LevelManager& level) {
        for (auto& t : level.bombTemplates) {
          auto& items = t->getComponent<BombHolder>()->bombItems;
          if (items.size() > partsLeft) items.resize(partsLeft);
        }
      });
      // At most three targets are drawn: with 2 parts left 2 are expected, numbered 0 and 1; with
      // 6 it is 3, numbered 0 to 2; with none it is 0.
      const int expected = static_cast<int>(std::min<size_t>(3, partsLeft));
      EXPECT_EQ(game.bomb().targetCount(), expected) << partsLeft;
      std::set<int> indices;
      for (IBombItem* p : game.parts()) {
        // The set folds equal numbers together, so a number given twice would leave it smaller
        // than expected.
        if (p->selected) indices.insert(p->index());
      }
      EXPECT_EQ(static_cast<int>(indices.size()), expected) << partsLeft;
      // An empty set has no last element to read.
      if (expected > 0) {
        EXPECT_EQ(*indices.rbegin(), expected - 1);
      }
      EXPECT_EQ(game.hints().currentHintIndex, expected);
    }
  }
}

TEST(DefuseBomb, PicturesPastTheLastSlotAreDroppedAndUnknownSlotsIgnored) {
  BombLevel game;
  BombHintManager& hints = game.hints();
  ASSERT_EQ(hints.currentHintIndex, 3);
  // The draw has filled all three slots, so this fourth picture has nowhere to go and the count
  // must stay at 3.
  hints.AddHint({.colour = {1, 0, 0, 1}});
  EXPECT_EQ(hints.currentHintIndex, 3);
  hints.CloseHint(7);
  hints.CloseHint(-1);
  game.step();
  for (auto& slot : hints.hintText) EXPECT_TRUE(slot->object().parent()->activeSelf());
}

TEST(DefuseBomb, APartAnswersOnlyATapOfTheLevelsOwnInPlay) {
  enum class When { BeforeTheStart, ThroughAPanel, AsADrag };
  for (When when : {When::BeforeTheStart, When::ThroughAPanel, When::AsADrag}) {
    BombLevel game;
    // A wrong part shows an unwanted answer twice over: it would be marked done and would cost a
    // life.
    IBombItem& wrong = *game.find(false, false);
    if (when != When::BeforeTheStart) game.startPlay();
    game.faceCamera(wrong);
    const glm::vec2 at = game.screen(wrong.transform().position());
    if (when == When::ThroughAPanel) {
      // The image's anchors span the whole canvas, so the tap meets the panel wherever the part is
      // on screen.
      Canvas& canvas = makeCanvas(game.world(), "Cover", {.sortOrder = 5});
      makeImage(game.world(), "CoverImage", canvas.object(),
                {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}});
      game.step();
    }
    if (when == When::AsADrag) {
      game.touch(TouchPhase::Began, at);
      // This turns the bomb by 60 degrees and the move back undoes it, so the finger lifts over
      // the part again and only the drag rule can refuse it.
      game.touch(TouchPhase::Moved, at + glm::vec2(60.0f, 0.0f));
      game.touch(TouchPhase::Moved, at);  // back over the part: still a drag, not a tap
      game.touch(TouchPhase::Ended, at);
    } else {
      game.tap(at);  // before the start this is the tap that clears the start panel
    }
    game.step(3);
    EXPECT_FALSE(wrong.done) << static_cast<int>(when);
    EXPECT_EQ(game.ui().currentLivesCount, 3) << static_cast<int>(when);
  }
}

TEST(DefuseBomb, ADragTurnsTheBombOneDegreePerPixelAboutItsOwnAxes) {
  BombLevel game;
  game.startPlay();
  const glm::quat before = game.bomb().transform().localRotation();
  const glm::vec2 from{100.0f, 300.0f};
  game.touch(TouchPhase::Began, from);
  game.touch(TouchPhase::Moved, from + glm::vec2(30.0f, 0.0f));
  // 30 pixels to the right: −30° about the bomb's own up axis, nothing about its right axis.
  const glm::quat turned = glm::inverse(before) * game.bomb().transform().localRotation();
  const glm::quat expected = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(turned, expected)), 1.0f, 1e-5f);
  game.touch(TouchPhase::Ended, from + glm::vec2(30.0f, 0.0f));
}

TEST(DefuseBomb, ScrewsCountOnlyInPlayAndTheCoverMovesAfterTheFourth) {
  BombLevel game;
  std::vector<Object*> screws = game.screws();
  ASSERT_EQ(screws.size(), 4u);
  Object& cover = *game.bomb().object().findDescendant("BombCover");
  const glm::vec3 closed = cover.transform().position();
  game.tap(game.screen(screws[0]->transform().position()));  // the start tap
  game.step(40);
  EXPECT_FALSE(screws[0]->getComponent<BombScrew>()->done);
  // The first screw is tapped again because the start tap did not count. Three of four are now
  // out, and the cover must still be in place after a wait long enough for its move.
  for (int i = 0; i < 3; ++i) game.tap(game.screen(screws[static_cast<size_t>(i)]->transform().position()));
  game.stepSeconds(1.1f);
  EXPECT_LT(glm::distance(cover.transform().position(), closed), 1e-4f);
  game.tap(game.screen(screws[3]->transform().position()));
  game.stepSeconds(1.1f);
  EXPECT_GT(glm::distance(cover.transform().position(), closed), 0.3f);
}

TEST(DefuseBomb, TheCoverKeepsTheWiresBehindItOutOfReach) {
  BombLevel game;
  game.startPlay();
  IBombItem& wire = *game.find(true, true);
  game.tap(wire);
  EXPECT_FALSE(wire.done);
  game.openCover();
  game.tap(wire);
  EXPECT_TRUE(wire.done);
}

TEST(DefuseBomb, WrongPartsCostALifeOnceAndTheThirdRightPartWinsAtOnce) {
  flowtest::TraceRecorder trace;
  BombLevel game;
  game.startPlay();
  game.openCover();
  IBombItem& wrong = *game.find(false, false);
  game.faceCamera(wrong);
  game.tap(wrong);
  game.tap(wrong);  // used up: the second tap costs nothing
  EXPECT_EQ(game.ui().currentLivesCount, 2);
  // A second wrong part while the camera still shakes: the camera comes back to where it rested.
  const glm::vec3 rest = game.level().bombSpawnPoint->transform().position() + glm::vec3(0.0f, 0.05f, -3.3f);
  // Only one more wrong part is tapped: lives go from 3 to 2 to 1, and the last one is needed for
  // the win below.
  for (IBombItem* p : game.parts()) {
    if (!p->selected && !p->done) {
      game.faceCamera(*p);
      game.tap(*p);
      break;
    }
  }
  EXPECT_EQ(game.ui().currentLivesCount, 1);
  game.stepSeconds(1.0f);
  EXPECT_LT(glm::distance(game.camera().transform().position(), rest), 1e-4f);
  std::vector<IBombItem*> targets;
  for (IBombItem* p : game.parts()) {
    if (p->selected) targets.push_back(p);
  }
  ASSERT_EQ(targets.size(), 3u);
  for (size_t i = 0; i < targets.size(); ++i) {
    game.faceCamera(*targets[i]);
    game.tap(*targets[i]);
    EXPECT_TRUE(targets[i]->done) << i;
    EXPECT_EQ(game.level().currentDoneItems, static_cast<int>(i + 1));
    // The win is checked right after the tap, before more time passes: no trace after the first
    // and second targets, exactly one after the third.
    EXPECT_EQ(trace.named("win").size(), i + 1 == targets.size() ? 1u : 0u) << i;
    // The slot follows the target's draw number, not i, because the parts list need not be in draw
    // order.
    Object& panel = *game.hints().hintText[static_cast<size_t>(targets[i]->index())]->object().parent();
    game.stepSeconds(0.32f);
    EXPECT_FALSE(panel.activeSelf()) << i;
  }
  EXPECT_EQ(game.ui().currentLivesCount, 1);
}

TEST(DefuseBomb, TheCountdownStartsWithTheTapAndThePauseHidesTheInstructions) {
  BombLevel game;
  EXPECT_FALSE(game.ui().timerRunning());
  EXPECT_FALSE(game.level().isPlaying);
  game.startPlay();
  EXPECT_TRUE(game.ui().timerRunning());
  Object& panels = *game.level().canvasInstructions;
  game.level().PauseLevelPlaying();
  EXPECT_FALSE(panels.activeSelf());
  game.level().ResumeLevelPlaying();
  EXPECT_TRUE(panels.activeSelf());
  EXPECT_TRUE(game.level().isPlaying);
}
