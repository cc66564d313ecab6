/*
 * Runs the puzzle from set-up to win. At start it copies a random template onto the spawn point,
 * shuffles the spots and scatters the pieces over them, then opens the start panel; the countdown
 * begins when play does. The pieces handle their own dragging and call back on pick and release,
 * while each accepted placement arrives as a good level action that raises the count. When the
 * count reaches the number of pieces in the copied puzzle, the level is won.
 */
#include "minigames/DragPuzzle_LevelManager/DragPuzzle_LevelManager.h"

#include <string>

#include "core/Vibration.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleHolder.h"
#include "minigames/DragPuzzle_LevelManager/DragPuzzleItem.h"
#include "minigames/kit/CameraRay.h"
#include "minigames/kit/DragOnPlane.h"
#include "minigames/kit/LevelProgress.h"
#include "minigames/kit/LevelReactions.h"
#include "minigames/kit/ShufflePlaces.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

void DragPuzzle_LevelManager::onStart() {
  if (!mainCamera) mainCamera = platform::Camera::main(world());
  RandomizePositions();
  if (UIManager* ui = UIManager::Current("the puzzle level's start panel")) {
    ui->EnableSlider();
    ui->StartCounterTimeThenPlay(kTitle);
  }
  if (SwipeHintImage* hint = swipeHint.get()) hint->SwipeUp();
}

void DragPuzzle_LevelManager::RandomizePositions() {
  std::vector<platform::Object*> templates;
  for (const auto& t : puzzleTemplates) {
    if (t) templates.push_back(t.get());
  }
  if (templates.empty() || !puzzleSpawPosition) {
    platform::log::warning("Puzzle level: no puzzle template or spawn point; nothing to solve");
    return;
  }
  // The index refers to the filtered list, so with an empty entry in puzzleTemplates the traced
  // number differs from the position in that field.
  const int pick = world().random().range(0, static_cast<int>(templates.size()));
  platform::Object& spawn = *puzzleSpawPosition;
  platform::Object& puzzle = world().instantiate(*templates[static_cast<size_t>(pick)], &spawn);
  puzzle.transform().setPosition(spawn.transform().position());
  puzzle.transform().setRotation(spawn.transform().rotation());
  puzzle.setActive(true);
  DragPuzzleHolder* holder = puzzle.getComponent<DragPuzzleHolder>();
  if (!holder) {
    platform::log::warning("Puzzle level: template " + puzzle.name() + " has no piece list");
    return;
  }
  // From here on the level works on the copy, and the template keeps its solved layout.
  dragPuzzleHolder = holder;
  // This is the win threshold, so the holder's list should name exactly the pieces that can be
  // placed.
  TargetPieces = static_cast<int>(holder->puzzleItem.size());
  platform::trace::emit("puzzle_chosen", {{"template", pick}, {"pieces", TargetPieces}});

  // Must run before the spots are read: pieces take spots in list order, so the shuffle is what
  // makes the scatter random.
  RandimizePositionsArray();
  std::vector<glm::vec3> spots;
  for (const auto& spot : RandomPositions) {
    if (spot) spots.push_back(spot->transform().position());
  }
  if (spots.empty()) {
    platform::log::warning("Puzzle level: no scatter spots; the pieces stay where the template puts them");
  } else if (spots.size() < holder->puzzleItem.size()) {
    // Too few spots must not run off the list: the spare pieces share spots, which still plays.
    platform::log::warning("Puzzle level: " + std::to_string(spots.size()) + " scatter spots for " +
                           std::to_string(holder->puzzleItem.size()) + " pieces; some share a spot");
  }
  for (size_t i = 0; i < holder->puzzleItem.size(); ++i) {
    platform::Object* piece = holder->puzzleItem[i].get();
    DragPuzzleItem* item = piece ? piece->getComponent<DragPuzzleItem>() : nullptr;
    if (!item) continue;
    // With no spots at all the piece keeps this position, which is still recorded as its place to
    // return to.
    glm::vec3 at = piece->transform().position();
    if (!spots.empty()) {
      // A spot used again fans its pieces out, each a little nearer the camera, so every one shows.
      const float reuse = static_cast<float>(i / spots.size());
      // With 4 spots, piece 8 has reuse 2 and spot index 0, so it lands on the first spot shifted
      // by (0.12, -0.12, -0.004). With enough spots reuse stays 0 and nothing shifts.
      at = spots[i % spots.size()] + reuse * kSharedSpotStep;
    }
    // The start position is taken here, after the scatter, so a missed drop goes back to the spot.
    item->ScatterTo(at);
  }
}

void DragPuzzle_LevelManager::RandimizePositionsArray() { shufflePlaces(world().random(), RandomPositions); }

void DragPuzzle_LevelManager::StartLevelPlaying() {
  LevelManager::StartLevelPlaying();
  // Started here rather than in onStart, so time spent on the start panel does not count against
  // the player.
  if (UIManager* ui = UIManager::Current("the puzzle level's countdown")) ui->StartTimer(kCountdown);
}

void DragPuzzle_LevelManager::onUpdate() {
  // The first touch in play stops the hint; the pieces drag themselves.
  const std::optional<platform::Touch> touch = touch_.read(world().input());
  // A touch outside play leaves the hint running, and swipeStoped makes sure the hand is stopped
  // just once.
  if (!touch || !isPlaying || swipeStoped) return;
  swipeStoped = true;
  if (SwipeHintImage* hint = swipeHint.get()) hint->StopHand();
}

void DragPuzzle_LevelManager::PiecePicked(DragOnPlane& drag) {
  DragPuzzleItem* item = drag.object().getComponent<DragPuzzleItem>();
  platform::Camera* camera = mainCamera.get();
  if (!item || !camera) return;
  currentItem = item;
  castDistance = distanceFromCamera(*camera, item->transform().position());
  hasItem = true;
  Vibrate(world(), kPickVibrationMs);
}

// currentItem is left set on purpose, since OnLevelAction uses it to find where the piece was
// dropped.
void DragPuzzle_LevelManager::PieceReleased(DragOnPlane&) { hasItem = false; }

void DragPuzzle_LevelManager::OnLevelAction(bool good) {
  // Reports from outside play change neither the count nor the effects.
  if (!isPlaying) return;
  if (!good) {
    levelreactions::bad(world(), "the puzzle level's lost life");
    return;
  }
  currentPieces += 1;
  showProgress(currentPieces, TargetPieces, "the puzzle level's progress");
  platform::trace::emit("puzzle_piece_placed", {{"count", currentPieces}, {"of", TargetPieces}});
  // The win comes before the effects below, and none of them checks isPlaying again, so the last
  // piece still gets its burst, reaction and vibration.
  if (currentPieces >= TargetPieces) LevelCompleted();
  if (DragPuzzleItem* item = currentItem.get()) {
    if (platform::ParticleSystem* fx = putparticle.get()) {
      fx->transform().setPosition(item->droppedAt);
      fx->play();
    }
  }
  // The two values are thresholds to exceed, not odds: with 0.55 a draw of 0.5 brings no reaction
  // and 0.6 does, so raising the constant makes reactions rarer.
  levelreactions::good(
      world(),
      {.reactAbove = kExtraFeedbackChance, .praiseAbove = kPraiseChance, .facesWithoutPraise = false});
  Vibrate(world(), kPlaceVibrationMs);
}

void DragPuzzle_LevelManager::LevelCompleted() {
  if (ended()) return;  // the countdown already lost this level
  levelreactions::celebrate(endParticles.get());
  win();
}
