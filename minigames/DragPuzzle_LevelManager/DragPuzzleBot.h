#pragma once
// Plays the drag puzzle: taps the start panel on the desk, then drags each piece (PuzzlePieceK) onto the
// slot of the same number (PieceSlotK), aiming the release so the piece, carried at the pick-up distance,
// lands on the slot. To lose it leaves the pieces alone until the countdown runs out.
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tools/autoplay/LevelBot.h"

namespace platform {
class Camera;
class Object;
}  // namespace platform

namespace autoplay {

// The screen point whose world point at `depth` from the camera has the goal's x and y.
glm::vec2 screenPointOverGoal(const platform::Camera& camera, const glm::vec3& goal, float depth);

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
