/*
 * Plays the repair as a state machine that moves on at most one step per frame. Each call counts
 * the frame, leaves while a gesture is still running, and otherwise waits or issues one gesture.
 * Screws, parts and slots are found by numbered names, so those names must match the scene.
 * Progress on the parts is read from their positions, so a failed drag is tried again.
 */
#include "minigames/WirelessPhone_LevelManager/WirelessPhoneBot.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "tools/autoplay/ScreenAim.h"

namespace autoplay {

namespace {

constexpr int kSettleFrames = 20;
// At 60 frames a second, 48 frames last 0.8 s, slightly longer than the turn.
constexpr int kTurnFrames = 48;  // the set turns its back in 0.75 s
constexpr int kGapFrames = 6;    // between two gestures
constexpr int kPartCount = 4;
constexpr int kCarryFrames = 8;
constexpr float kPlacedEpsilon = 0.01f;

std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

}  // namespace

bool WirelessPhoneBot::tapNextScrew(BotContext& ctx) {
  platform::World& world = ctx.world();
  return screws_.tapNext(ctx, [&world](int i) { return world.find(numbered("Screw", i)); });
}

std::optional<Gesture> WirelessPhoneBot::dragNextPart(BotContext& ctx) {
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  if (!camera) return std::nullopt;
  for (int i = 0; i < kPartCount; ++i) {
    platform::Object* part = world.find(numbered("WirelessPart", i));
    platform::Object* slot = world.find(numbered("PartSlot", i));
    if (!part || !slot) continue;
    const glm::vec3 from = part->transform().position(), to = slot->transform().position();
    // A fitted part sits at its slot's origin, so both differences are near zero and the loop goes
    // on to the next number. Depth is not compared.
    if (std::abs(from.x - to.x) < kPlacedEpsilon && std::abs(from.y - to.y) < kPlacedEpsilon) continue;
    const glm::vec2 down = glm::vec2(camera->worldToScreenPoint(from));
    // A part covered by the interface ends the search for this frame instead of passing the turn
    // to the next part.
    if (world.input().isOverUi(down)) return std::nullopt;
    // The goal point is worked out with the part's own distance from the camera.
    const float depth = glm::distance(camera->transform().position(), from);
    return dragGesture(down, screenPointOverGoal(*camera, to, depth), kCarryFrames);
  }
  return std::nullopt;
}

void WirelessPhoneBot::frame(BotContext& ctx) {
  platform::World& world = ctx.world();
  // Counted before the busy test, so frames spent on a running gesture also count towards the
  // waits.
  ++frames_;
  if (ctx.busy()) return;
  switch (step_) {
    case Step::Settle:
      if (frames_ >= kSettleFrames) step_ = Step::Dismiss;
      return;
    case Step::Dismiss: {
      // Any tap clears the start panel; this one lands on the bench well below the set.
      platform::Camera* camera = platform::Camera::main(world);
      platform::Object* set = world.find("PhoneHolder");
      if (!camera || !set) return;
      // The set at (0, 0.12, 0.33) plus this offset gives (0.3, -0.48, 0.48), just in front of the
      // mat's face at z = 0.485.
      ctx.perform(tap(glm::vec2(
          camera->worldToScreenPoint(set->transform().position() + glm::vec3(0.3f, -0.6f, 0.15f)))));
      step_ = ctx.goal() == Goal::Win ? Step::Turn : Step::Tray;  // to lose, the countdown does it
      // Restarting the count makes the Turn step measure its wait from this tap.
      frames_ = 0;
      return;
    }
    case Step::Turn:
      if (frames_ >= kTurnFrames) step_ = Step::Screws;
      return;
    case Step::Screws:
      if (ctx.framesSinceGesture() < 1) return;
      // The step changes when the tapper has no screw left to tap.
      if (!tapNextScrew(ctx)) step_ = Step::Tray;
      return;
    case Step::Tray: {
      if (ctx.goal() == Goal::Lose) return;
      // The parts can be taken once the tray shows and the camera has stopped close to the set.
      platform::Object* tray = world.find("ItemsHolder");
      platform::Object* near = world.find("CameraNearPos");
      platform::Camera* camera = platform::Camera::main(world);
      if (!tray || !near || !camera) return;
      // Screen points are computed once per drag, so a camera still moving would make them miss.
      if (glm::distance(camera->transform().position(), near->transform().position()) > 1e-3f) return;
      step_ = Step::Parts;
      return;
    }
    case Step::Parts:
      if (ctx.framesSinceGesture() < kGapFrames) return;
      // With nothing left to drag, the bot stays in this step and does nothing.
      if (std::optional<Gesture> drag = dragNextPart(ctx)) ctx.perform(std::move(*drag));
      return;
  }
}

}  // namespace autoplay
