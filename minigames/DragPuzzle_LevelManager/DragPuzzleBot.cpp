#include "minigames/DragPuzzle_LevelManager/DragPuzzleBot.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "tools/autoplay/ScreenAim.h"

namespace autoplay {

namespace {

constexpr int kSettleFrames = 20;
constexpr int kGapFrames = 6;    // between two drags, as a finger lifts and moves on
constexpr int kCarryFrames = 8;  // moves of one drag
constexpr float kPlacedEpsilon = 0.01f;
constexpr const char* kPiecePrefix = "PuzzlePiece";
constexpr const char* kSlotPrefix = "PieceSlot";

// The puzzle on the desk: the spawned copy under the spawn point (the templates are hidden).
platform::Object* spawnedPuzzle(platform::World& world) {
  platform::Object* spawn = world.find("PuzzleSpawnPosition");
  return spawn && !spawn->children().empty() ? spawn->children().front() : nullptr;
}

}  // namespace

std::optional<Gesture> DragPuzzleBot::dragNextPiece(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* puzzle = spawnedPuzzle(world);
  if (!camera || !puzzle) return std::nullopt;
  for (platform::Object* piece : puzzle->children()) {
    const std::string& name = piece->name();
    if (name.rfind(kPiecePrefix, 0) != 0) continue;
    platform::Object* slot = puzzle->findChild(kSlotPrefix + name.substr(std::string(kPiecePrefix).size()));
    if (!slot) continue;
    const glm::vec3 from = piece->transform().position();
    const glm::vec3 to = slot->transform().position();
    if (std::abs(from.x - to.x) < kPlacedEpsilon && std::abs(from.y - to.y) < kPlacedEpsilon) continue;
    const glm::vec2 down = glm::vec2(camera->worldToScreenPoint(from));
    if (world.input().isOverUi(down)) return std::nullopt;  // a panel still covers the desk
    const float depth = glm::distance(camera->transform().position(), from);
    const glm::vec2 up = screenPointOverGoal(*camera, to, depth);
    return dragGesture(down, up, kCarryFrames);
  }
  return std::nullopt;
}

void DragPuzzleBot::frame(BotContext& ctx) {
  ++frames_;
  if (ctx.framesSinceGesture() < kGapFrames) return;
  switch (step_) {
    case Step::Settle:
      if (frames_ >= kSettleFrames) step_ = Step::Dismiss;
      return;
    case Step::Dismiss: {
      // Any tap clears the start panel; this one lands on the desk beside the board.
      platform::Camera* camera = platform::Camera::main(ctx.world());
      platform::Object* spawn = ctx.world().find("PuzzleSpawnPosition");
      if (!camera || !spawn) return;
      const glm::vec3 desk = spawn->transform().position() + glm::vec3(1.15f, 0.0f, 0.3f);
      ctx.perform(tap(glm::vec2(camera->worldToScreenPoint(desk))));
      step_ = Step::Solve;
      return;
    }
    case Step::Solve:
      if (ctx.goal() == Goal::Lose) return;  // the countdown is the only way this level is lost
      if (std::optional<Gesture> drag = dragNextPiece(ctx)) ctx.perform(std::move(*drag));
      return;
  }
}

}  // namespace autoplay
