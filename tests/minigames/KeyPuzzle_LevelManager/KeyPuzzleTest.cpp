// The key puzzle's parts on a small test maze: key chains and the play gate, the wall probe's turn and
// its boxed-in case, the flip kept through the 2D body's steps, the donut before and after the start tap,
// hazards and the screen's bottom edge, and the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "minigames/KeyPuzzle_LevelManager/KeyPuzzleObject.h"
#include "minigames/KeyPuzzle_LevelManager/KeyPuzzle_LevelManager.h"
#include "minigames/KeyPuzzle_LevelManager/PuzzleCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"
#include "scene/ScreenEdgeColliders.h"

using namespace platform;

namespace {

// Walk distances below follow from this frame: walkers cover 0.25 units a second, so step(60) is
// one second and moves an unhindered walker by 0.25.
constexpr float kFrame = 1.0f / 60.0f;
// A layer index, not a mask: setLayer takes it as it is, while a probe's wallLayer needs the bit
// 1u << kWall.
constexpr int kWall = 8;

// Builds a world with one level and a floor whose top is at y 0, from x -2 to 2. The world owns
// every object, so the references handed out by the helpers are valid only while the maze lives.
class TestMaze {
 public:
  TestMaze() {
    log::setStderrEnabled(false);
    world_ = std::make_unique<World>(WorldDef{});
    world_->input().setScreenSize({540.0f, 960.0f});
    world_->addSystem<PhysicsSystem>();
    world_->addSystem<Haptics>(*world_);
    level_ = &world_->createObject("Level").addComponent<KeyPuzzle_LevelManager>();
    solid("Floor", {0.0f, -0.05f}, {4.0f, 0.1f});
  }
  World& world() { return *world_; }
  KeyPuzzle_LevelManager& level() { return *level_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->step(kFrame);
  }
  // The floor is made here too, so it shares the walls' layer; a probe that pointed downwards
  // would take it for a wall.
  Object& solid(const char* name, glm::vec2 centre, glm::vec2 size) {
    Object& o = world_->createObject(name);
    o.setLayer(kWall);
    o.transform().setPosition({centre.x, centre.y, 0.0f});
    o.addComponent<BoxCollider2D>().setSize(size);
    return o;
  }
  // innerX is the face the walker meets, not the centre. With innerX 0.5 on the right, the centre
  // is 0.55 and the wall spans 0.5 to 0.6.
  Object& wallAt(float innerX, bool onRight) {
    return solid("Wall", {innerX + (onRight ? 0.05f : -0.05f), 0.5f}, {0.1f, 1.0f});
  }
  // A trigger lets the walker overlap it without being blocked. It is not put on the wall layer,
  // so any reaction to it has to come from the contact and not from the wall probe.
  Object& zone(const char* tag, glm::vec2 at) {
    Object& o = world_->createObject(tag);
    o.setTag(tag);
    o.transform().setPosition({at.x, at.y, 0.0f});
    auto& c = o.addComponent<CircleCollider2D>();
    c.setRadius(0.07f);
    c.setIsTrigger(true);
    return o;
  }
  // Half the body's height is 0.15, so at y 0.15 it stands exactly on the floor. The probe is a
  // child at the front edge, so a half turn of the walker about Y carries it to the other side and
  // reverses its direction.
  PuzzleCharacter& walker(float x, bool turned = false, bool target = true) {
    Object& o = world_->createObject(target ? "Cop" : "Robber");
    o.transform().setPosition({x, 0.15f, 0.0f});
    o.transform().setEulerAngles({0.0f, turned ? 180.0f : 0.0f, 0.0f});
    o.addComponent<Rigidbody2D>().setFreezeRotation(true);
    o.addComponent<BoxCollider2D>().setSize({0.2f, 0.3f});
    Object& probe = world_->createObject("RayPoint", &o);
    probe.transform().setLocalPosition({0.1f, 0.0f, 0.0f});
    probe.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Object& figure = world_->createObject("Figure", &o);
    figure.transform().setLocalEulerAngles({0.0f, -90.0f, 0.0f});
    auto controller = std::make_shared<AnimatorController>("walker");
    controller->addState("Walk", nullptr);
    PuzzleCharacter& c = o.addComponent<PuzzleCharacter>();
    c.isTarget = target;
    c.rayPoint = &probe;
    c.wallLayer = 1u << kWall;
    c.animator = &figure.addComponent<Animator>(controller);
    // The level holds a single blueCop, so a later target walker replaces an earlier one. A walker
    // made with target false leaves it unchanged.
    if (target) level_->blueCop = &c;
    return c;
  }
  // The target is a full local position, not an offset from the start at (0, 2, 0). No collider is
  // added, so keys cannot get in a walker's way.
  KeyPuzzleObject& key(const char* name, glm::vec3 to, bool locked = false) {
    Object& o = world_->createObject(name);
    o.transform().setLocalPosition({0.0f, 2.0f, 0.0f});
    KeyPuzzleObject& k = o.addComponent<KeyPuzzleObject>();
    k.targetPos = to;
    k.isActive = !locked;
    return k;
  }
  // Uses up one frame after the start tap, so a state the level settles in its first frame of play
  // can be checked right after the call.
  void play() {
    level_->StartLevelPlaying();
    step();
  }

 private:
  std::unique_ptr<World> world_;
  KeyPuzzle_LevelManager* level_ = nullptr;
};

// Reads the figure's world direction and not the walker's own, because the figure has its own yaw
// beneath the walker.
bool facesViewer(const PuzzleCharacter& c) {
  return glm::distance(c.animator->transform().forward(), glm::vec3(0.0f, 0.0f, 1.0f)) < 1e-4f;
}

}  // namespace

TEST(KeyPuzzleKeys, ALockedKeyWaitsForItsChainAndNoKeyMovesBeforePlayOrTwice) {
  TestMaze maze;
  maze.walker(0.0f);
  KeyPuzzleObject& second = maze.key("Second", {0.0f, 2.0f, 1.0f}, true);
  KeyPuzzleObject& first = maze.key("First", {1.0f, 2.0f, 0.0f});
  first.keyAfter = &second;
  maze.step();
  first.OnPressed();  // before the start tap
  // 40 frames are longer than the half second a move takes, so a move wrongly started before play
  // would have finished and shown.
  maze.step(40);
  EXPECT_FALSE(first.done);
  EXPECT_EQ(first.transform().localPosition(), glm::vec3(0.0f, 2.0f, 0.0f));

  maze.play();
  second.OnPressed();  // still locked
  EXPECT_FALSE(second.done);
  first.OnPressed();
  // Both flags are read before the next frame: the press itself marks the key done and unlocks the
  // following one, without waiting for the move to end.
  EXPECT_TRUE(first.done);
  EXPECT_TRUE(second.isActive);
  maze.step(30);  // 0.5 s
  EXPECT_LT(glm::distance(first.transform().localPosition(), glm::vec3(1.0f, 2.0f, 0.0f)), 1e-5f);
  second.OnPressed();
  maze.step(31);
  EXPECT_LT(glm::distance(second.transform().localPosition(), glm::vec3(0.0f, 2.0f, 1.0f)), 1e-5f);
  // Moved away from its target first, because a second move to (1, 2, 0) from there would leave no
  // visible difference.
  first.transform().setLocalPosition({5.0f, 5.0f, 5.0f});
  first.OnPressed();  // moved already: it stays where it is
  maze.step(31);
  EXPECT_EQ(first.transform().localPosition(), glm::vec3(5.0f, 5.0f, 5.0f));
}

TEST(PuzzleCharacterProbe, TurnsBackInTheStepItsProbeFirstTouchesTheWall) {
  TestMaze maze;
  maze.wallAt(0.5f, true);
  PuzzleCharacter& cop = maze.walker(0.0f);
  float furthest = 0.0f;
  // Reaching x 0.3 takes 1.2 s, or 72 frames, so 180 is only a limit against hanging. Stopping at
  // the first flip keeps the furthest point to this one approach.
  for (int i = 0; i < 180 && cop.flips() == 0; ++i) {
    maze.step();
    furthest = std::max(furthest, cop.transform().position().x);
  }
  ASSERT_EQ(cop.flips(), 1);
  // The probe reaches 0.1 past the front (0.1 from the centre): the wall is touched at x 0.3.
  EXPECT_LT(furthest, 0.3f + 0.25f * 0.02f + 1e-4f);
  // Each bound allows 0.25 * 0.02 = 0.005 of walking plus rounding, so the turn must come between
  // x 0.2949 and 0.3051. This lower one catches a walker that turns too early.
  EXPECT_GT(furthest, 0.3f - 0.25f * 0.02f - 1e-4f);
  // The flag is true while the walker heads towards negative x, as it does after this first turn.
  EXPECT_TRUE(cop.isRight);
  maze.step(60);
  EXPECT_LT(cop.transform().position().x, furthest - 0.2f);  // walking back
}

TEST(PuzzleCharacterProbe, BetweenTwoCloseWallsItWaitsInsteadOfTurningEveryStep) {
  TestMaze maze;
  // From x 0 the probe reaches 0.2 to either side and both walls are 0.18 away, so turning round
  // never clears it. The body, 0.1 to each side, still has room to drift, which the position check
  // would show.
  maze.wallAt(-0.18f, false);
  maze.wallAt(0.18f, true);
  PuzzleCharacter& cop = maze.walker(0.0f);
  maze.step(120);
  EXPECT_LE(cop.flips(), 1);
  EXPECT_TRUE(cop.boxedIn());
  EXPECT_NEAR(cop.transform().position().x, 0.0f, 0.02f);
}

TEST(PuzzleCharacterFlip, AWalkerTurnedAboutYStaysTurnedThroughThe2DBodysSteps) {
  TestMaze maze;
  PuzzleCharacter& cop = maze.walker(0.0f, true);
  maze.step(60);
  EXPECT_TRUE(cop.isRight);  // the flag follows the pose it started in
  // A 2D body knows only an angle about Z. If its steps overwrote the whole rotation, the half
  // turn about Y would be lost and the walker would head for positive x.
  EXPECT_LT(glm::distance(cop.transform().right(), glm::vec3(-1.0f, 0.0f, 0.0f)), 1e-4f);
  EXPECT_NEAR(cop.transform().position().x, -0.25f, 0.02f);
  cop.Flip();
  maze.step(60);
  EXPECT_LT(glm::distance(cop.transform().right(), glm::vec3(1.0f, 0.0f, 0.0f)), 1e-4f);
  EXPECT_NEAR(cop.transform().position().x, 0.0f, 0.02f);
}

TEST(PuzzleCharacterDonut, BeforeTheStartTapTheDonutStaysAndTheWalkerTurnsBack) {
  TestMaze maze;
  PuzzleCharacter& cop = maze.walker(0.0f);
  Object& donut = maze.zone(PuzzleCharacter::kTargetTag, {0.3f, 0.15f});
  // The front meets the donut's edge, at 0.23, when the centre is at 0.13, after about half a
  // second. The rest of the 90 frames is the walk back, to about x -0.11.
  maze.step(90);
  EXPECT_TRUE(donut.activeSelf());
  EXPECT_FALSE(cop.stop);
  EXPECT_EQ(cop.flips(), 1);
  EXPECT_EQ(maze.level().state(), LevelState::Intro);
  // After the tap the same walk eats it and wins.
  maze.play();
  // The walker is heading away by now, so it is turned by hand. It then needs about one second to
  // the donut, and 120 frames give it two.
  cop.Flip();
  maze.step(120);
  EXPECT_FALSE(donut.activeSelf());
  EXPECT_TRUE(cop.stop);
  EXPECT_EQ(maze.level().state(), LevelState::Won);
}

TEST(PuzzleCharacterDonut, AnyoneElseAtTheDonutStopsFacingTheViewerAndLosesAtOnce) {
  TestMaze maze;
  // The level's blueCop starts far enough back not to interfere: it would need about 6.5 s to the
  // donut, while the robber arrives in about half a second.
  maze.walker(-1.5f, false, true);
  PuzzleCharacter& robber = maze.walker(0.0f, false, false);
  Object& donut = maze.zone(PuzzleCharacter::kTargetTag, {0.3f, 0.15f});
  maze.play();
  maze.step(90);
  EXPECT_FALSE(donut.activeSelf());
  EXPECT_TRUE(robber.stop);
  EXPECT_EQ(maze.level().state(), LevelState::Lost);
  const glm::vec3 at = robber.transform().position();
  maze.step(60);
  EXPECT_LT(glm::distance(robber.transform().position(), at), 1e-4f);  // it stays
  EXPECT_TRUE(facesViewer(robber));
}

// Off the floor's end and out of the bottom of the screen: the robber is only removed, the cop loses.
TEST(PuzzleCharacterEnd, FallingOffTheScreenRemovesTheWalkerAndLosesOnlyForTheBlueCop) {
  for (bool target : {false, true}) {
    TestMaze maze;
    Object& cam = maze.world().createObject("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = cam.addComponent<Camera>();
    camera.setOrthographic(true);
    // Half the height is 4, so the bottom edge lies at y -4. The 540 by 960 screen makes the width
    // 8 * 0.5625 = 4.5, or 2.25 to each side of the centre.
    camera.setOrthographicSize(4.0f);  // 4.5 wide: the floor ends are on screen
    maze.world().createObject("Edges").addComponent<ScreenEdgeColliders>();
    if (!target) maze.walker(-1.0f, true, true).stop = true;  // a cop standing safe
    PuzzleCharacter& walker = maze.walker(1.9f, false, target);
    maze.play();
    maze.step(150);  // 0.2 to the floor's end, then 4 down
    EXPECT_FALSE(walker.object().activeSelf()) << target;
    // The robber's removal must leave the level running, so Playing is checked as strictly as Lost
    // is for the cop.
    EXPECT_EQ(maze.level().state(), target ? LevelState::Lost : LevelState::Playing);
  }
}

TEST(KeyPuzzleLevel, ABlueCopLostBeforeTheStartTapLosesWhenPlayStarts) {
  TestMaze maze;
  maze.walker(0.0f);
  maze.zone(PuzzleCharacter::kEndTag, {0.3f, 0.15f});
  // The cop meets the zone after about half a second, well before play. The loss may not change
  // the intro state, but it has to be remembered until play starts.
  maze.step(90);
  EXPECT_EQ(maze.level().state(), LevelState::Intro);
  maze.play();
  EXPECT_EQ(maze.level().state(), LevelState::Lost);
}

TEST(KeyPuzzleLevel, WalkersStandStillWhileThePlayIsPaused) {
  TestMaze maze;
  PuzzleCharacter& cop = maze.walker(0.0f);
  maze.play();
  maze.level().PauseLevelPlaying();
  // Taken after the pause, since play() has already let the cop walk for one frame. The same value
  // then serves as the start of the 0.25 walked after resuming.
  const float x = cop.transform().position().x;
  maze.step(60);
  EXPECT_NEAR(cop.transform().position().x, x, 1e-4f);
  maze.level().ResumeLevelPlaying();
  maze.step(60);
  EXPECT_NEAR(cop.transform().position().x, x + 0.25f, 0.02f);
}
