#pragma once
// Plays the drag puzzle: taps the start panel on the desk, then drags each piece (PuzzlePieceK) onto the
// slot of the same number (PieceSlotK), aiming the release so the piece, carried at the pick-up distance,
// lands on the slot. To lose it leaves the pieces alone until the countdown runs out.
#include <optional>

#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class DragPuzzleBot : public LevelBot {
 public:
  void frame(BotContext& ctx) override;

 private:
  enum class Step { Settle, Dismiss, Solve };
  std::optional<Gesture> dragNextPiece(BotContext& ctx);

  Step step_ = Step::Settle;
  int frames_ = 0;
};

}  // namespace autoplay
