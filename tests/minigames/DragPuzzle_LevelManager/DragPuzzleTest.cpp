// The drag-puzzle level in its own scene, played with touches: the scatter, the drop rule, placed
// pieces, the progress share, the countdown against the last piece, and the chest-screen pause.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <glm/geometric.hpp>

#include "core/FlowTestSupport.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleHolder.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleItem.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleScene.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzle_LevelManager.h"
#include "minigames/LevelSession.h"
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

// World positions come back through the parent's transform, so they match to float rounding.
bool same(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-4f; }

class PuzzleLevel : public leveltest::LevelSession {
 public:
  // `beforeStart` sees the level after its scene is built and before its first frame.
  explicit PuzzleLevel(uint64_t seed = 1, std::function<void(DragPuzzle_LevelManager&)> beforeStart = {})
      : LevelSession({.seed = seed,
                      .sceneName = "DragPuzzle",
                      .build = buildDragPuzzleScene,
                      .uiSystem = true,
                      .beforeFirstFrame = leveltest::onLevel(beforeStart),
                      .firstFrames = 3}) {}  // first-active: the puzzle is spawned and scattered

  DragPuzzle_LevelManager& level() { return *world().findComponent<DragPuzzle_LevelManager>(); }
  std::vector<DragPuzzleItem*> pieces() {
    std::vector<DragPuzzleItem*> out;
    if (DragPuzzleHolder* holder = level().dragPuzzleHolder.get()) {
      for (auto& o : holder->puzzleItem) out.push_back(o->getComponent<DragPuzzleItem>());
    }
    return out;
  }
  glm::vec3 target(DragPuzzleItem& piece) { return piece.targetPos->transform().position(); }

  // The start panel's tap: down and up off the pieces.
  void startPlay() {
    tap({20.0f, 20.0f});
    step(2);
  }
  // Picks the piece up and holds it where its carried point lies over `drop` (x, y), at the returned
  // screen point; the lift is the caller's.
  glm::vec2 holdOver(DragPuzzleItem& piece, const glm::vec3& drop) {
    const glm::vec3 from = piece.transform().position();
    const float depth = glm::distance(camera().transform().position(), from);
    touch(TouchPhase::Began, screen(from));
    const glm::vec2 over = autoplay::screenPointOverGoal(camera(), drop, depth);
    touch(TouchPhase::Moved, over);
    return over;
  }
  // Picks the piece up and lets it go where its carried point lands on `drop` (x, y); without `move`,
  // a tap on it.
  void drag(DragPuzzleItem& piece, const glm::vec3& drop, bool move = true) {
    if (move) {
      touch(TouchPhase::Ended, holdOver(piece, drop));
    } else {
      tap(screen(piece.transform().position()));
    }
  }
  void placeAll(size_t count) {
    std::vector<DragPuzzleItem*> all = pieces();
    for (size_t i = 0; i < count && i < all.size(); ++i) drag(*all[i], target(*all[i]));
  }
};

}  // namespace

TEST(DragPuzzle, EveryDrawScattersEachPieceOntoItsOwnSpotAndRemembersThatSpot) {
  std::set<int> puzzles;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    PuzzleLevel game(seed);
    std::vector<DragPuzzleItem*> pieces = game.pieces();
    ASSERT_FALSE(pieces.empty()) << seed;
    EXPECT_EQ(game.level().TargetPieces, static_cast<int>(pieces.size()));
    puzzles.insert(game.level().TargetPieces);
    std::set<std::pair<long, long>> used;
    for (DragPuzzleItem* piece : pieces) {
      const glm::vec3 at = piece->transform().position();
      // The remembered start is the scattered spot, not the place the template put the piece.
      EXPECT_TRUE(same(piece->startPos, at)) << seed;
      bool onSpot = false;
      for (auto& spot : game.level().RandomPositions)
        onSpot |= glm::distance(spot->transform().position(), at) < 1e-4f;
      EXPECT_TRUE(onSpot) << seed;
      used.insert({std::lround(at.x * 100), std::lround(at.y * 100)});
      const glm::vec3 goal = game.target(*piece);
      EXPECT_FALSE(std::abs(at.x - goal.x) < 0.075f && std::abs(at.y - goal.y) < 0.075f) << "starts placed";
    }
    EXPECT_EQ(used.size(), pieces.size()) << "two pieces on one spot, seed " << seed;
  }
  EXPECT_EQ(puzzles.size(), 3u) << "every template is drawn over a dozen seeds";
}

TEST(DragPuzzle, TooFewScatterSpotsNeverRunOffTheList) {
  for (size_t spots : {size_t{0}, size_t{1}, size_t{2}}) {
    PuzzleLevel game(4, [spots](DragPuzzle_LevelManager& level) { level.RandomPositions.resize(spots); });
    std::vector<DragPuzzleItem*> pieces = game.pieces();
    ASSERT_EQ(pieces.size(), 9u);  // seed 4 draws the largest puzzle
    for (DragPuzzleItem* piece : pieces)
      EXPECT_TRUE(same(piece->startPos, piece->transform().position())) << spots;
    if (spots > 0) {
      game.startPlay();
      // Still solvable: stacked pieces fan out and come off from the top.
      for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) game.drag(**it, game.target(**it));
      EXPECT_EQ(game.level().currentPieces, 9) << spots;
    }
  }
}

TEST(DragPuzzle, DropRuleComparesXAndYOnlyAndSendsAMissBackToItsSpot) {
  struct Case {
    const char* name;
    glm::vec2 offset;  // from the slot, where the carried piece is let go
    bool placed;
  };
  const Case cases[] = {{"on the slot", {0.0f, 0.0f}, true},
                        {"just inside both ways", {0.07f, -0.07f}, true},
                        {"just out on x", {0.08f, 0.0f}, false},
                        {"just out on y", {0.0f, -0.08f}, false},
                        {"far away", {1.0f, 0.5f}, false}};
  for (const Case& c : cases) {
    PuzzleLevel game;
    game.startPlay();
    DragPuzzleItem& piece = *game.pieces().front();
    const glm::vec3 start = piece.startPos;
    const glm::vec3 goal = game.target(piece);
    game.drag(piece, goal + glm::vec3(c.offset, 0.0f));
    EXPECT_EQ(piece.isDone, c.placed) << c.name;
    EXPECT_EQ(game.level().currentPieces, c.placed ? 1 : 0) << c.name;
    const glm::vec3 expected = c.placed ? goal : start;
    EXPECT_LT(glm::distance(piece.transform().position(), expected), 1e-4f) << c.name;
    EXPECT_FALSE(game.level().hasItem) << c.name;
  }
}

TEST(DragPuzzle, ADraggedPieceFloatsAtTheLiftHeight) {
  PuzzleLevel game;
  game.startPlay();
  DragPuzzleItem& piece = *game.pieces().front();
  game.touch(TouchPhase::Began, game.screen(piece.transform().position()));
  game.touch(TouchPhase::Moved, game.screen({0.0f, 0.3f, 0.15f}));
  EXPECT_FLOAT_EQ(piece.transform().position().z, DragPuzzle_LevelManager::kDragZ);
  EXPECT_TRUE(game.level().hasItem);
}

TEST(DragPuzzle, ABareTapPlacesOnlyAPieceScatteredOnItsPlace) {
  for (bool nearPlace : {false, true}) {
    PuzzleLevel game;
    game.startPlay();
    DragPuzzleItem& piece = *game.pieces().front();
    if (nearPlace) piece.ScatterTo(game.target(piece) + glm::vec3(0.05f, 0.05f, 0.0f));
    game.step(2);  // ray casts see the collider where it is now
    game.drag(piece, {}, false);
    EXPECT_EQ(piece.isDone, nearPlace);
    EXPECT_EQ(game.level().currentPieces, nearPlace ? 1 : 0);
  }
}

TEST(DragPuzzle, PlacedPiecesAndTouchesBeforeTheStartTapAreIgnored) {
  PuzzleLevel game;
  DragPuzzleItem& piece = *game.pieces().front();
  const glm::vec3 start = piece.transform().position();
  game.drag(piece, game.target(piece));  // the start panel still waits: nothing moves
  EXPECT_TRUE(same(piece.transform().position(), start));
  EXPECT_EQ(game.level().currentPieces, 0);

  game.startPlay();
  game.drag(piece, game.target(piece));
  ASSERT_TRUE(piece.isDone);
  const glm::vec3 placed = piece.transform().position();
  game.drag(piece, start);  // a placed piece cannot be picked up again
  EXPECT_TRUE(same(piece.transform().position(), placed));
  EXPECT_EQ(game.level().currentPieces, 1);
}

TEST(DragPuzzle, ProgressIsTheShareOfPiecesAndTheLastPieceWins) {
  flowtest::TraceRecorder trace;
  PuzzleLevel game(3);  // the six-piece puzzle: shares that integer division would floor to 0
  game.startPlay();
  std::vector<DragPuzzleItem*> pieces = game.pieces();
  ASSERT_EQ(pieces.size(), 6u);
  for (size_t i = 0; i < pieces.size(); ++i) {
    game.drag(*pieces[i], game.target(*pieces[i]));
    EXPECT_NEAR(game.ui().sliderValue, static_cast<float>(i + 1) / 6.0f, 1e-5f) << i;
  }
  EXPECT_EQ(trace.named("win").size(), 1u);
  EXPECT_TRUE(game.ui().winFlowStarted());
  EXPECT_FALSE(game.level().isPlaying);
}

TEST(DragPuzzle, TheLastPieceAndTheCountdownInOneFrameEndTheLevelOnce) {
  for (bool pieceFirst : {true, false}) {
    flowtest::TraceRecorder trace;
    PuzzleLevel game(2);
    game.startPlay();
    std::vector<DragPuzzleItem*> pieces = game.pieces();
    game.placeAll(pieces.size() - 1);
    DragPuzzleItem& last = *pieces.back();
    const glm::vec3 from = last.transform().position();
    game.holdOver(last, game.target(last));
    // The countdown runs out in the frame of the release, or the frame before it.
    game.ui().StartTimer(kFrame * 0.5f);
    if (!pieceFirst) game.step();
    game.touch(TouchPhase::Ended, game.screen(from));
    game.step(3);
    const size_t wins = trace.named("win").size(), losses = trace.named("loss").size();
    EXPECT_EQ(wins + losses, 1u) << pieceFirst;
    EXPECT_EQ(game.ui().levelWon, wins == 1) << pieceFirst;
    EXPECT_EQ(game.ui().levelLost, losses == 1) << pieceFirst;
  }
}

TEST(DragPuzzle, APieceLetGoOnItsPlaceBehindTheChestScreenCountsOnResume) {
  PuzzleLevel game;
  game.startPlay();
  DragPuzzleItem& piece = *game.pieces().front();
  game.holdOver(piece, game.target(piece));
  game.level().PauseLevelPlaying();
  game.touch(TouchPhase::Ended, {0.0f, 0.0f});
  EXPECT_TRUE(piece.isDone);
  EXPECT_EQ(game.level().currentPieces, 0);
  game.level().ResumeLevelPlaying();
  EXPECT_EQ(game.level().currentPieces, 1);
}

TEST(DragPuzzle, APieceLetGoAfterTheCountdownGoesBackAndCountsForNothing) {
  PuzzleLevel game;
  game.startPlay();
  DragPuzzleItem& piece = *game.pieces().front();
  game.holdOver(piece, game.target(piece));
  game.ui().OnLoseLevel();
  game.touch(TouchPhase::Ended, {0.0f, 0.0f});
  EXPECT_FALSE(piece.isDone);
  EXPECT_TRUE(same(piece.transform().position(), piece.startPos));
  EXPECT_EQ(game.level().currentPieces, 0);
  game.level().PauseLevelPlaying();
  game.level().ResumeLevelPlaying();
  EXPECT_FALSE(game.level().isPlaying);
}

TEST(DragPuzzle, APressThatBeginsOnTheUiIsNotTheLevels) {
  PuzzleLevel game;
  game.startPlay();
  DragPuzzleItem& piece = *game.pieces().front();
  const glm::vec2 at = game.screen(piece.transform().position());
  // A panel over the whole screen: the press that begins on it belongs to the UI, not to the level.
  Canvas& canvas = makeCanvas(game.world(), "Cover", {.sortOrder = 5});
  makeImage(game.world(), "CoverImage", canvas.object(),
            {.anchorMin = {0.0f, 0.0f}, .anchorMax = {1.0f, 1.0f}});
  game.step();
  game.touch(TouchPhase::Began, at);
  game.touch(TouchPhase::Moved, game.screen({0.0f, 0.5f, 0.15f}));
  EXPECT_FALSE(game.level().hasItem);
  EXPECT_TRUE(same(piece.transform().position(), piece.startPos));
}
