/*
 * Plays the parade level by itself: it looks through the crowd for the first active person who
 * fits the goal and taps their body. To win, that is the one aiming, after a reaction delay; to
 * lose, someone who only watches. It reads the aim from the marker object in the scene, which
 * CrowdPerson shows and hides.
 */
#include "minigames/StopAssassin_LevelManager/StopAssassinBot.h"

#include <string>

#include "minigames/StopAssassin_LevelManager/StopAssassinScene.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

constexpr int kSettleFrames = 10;
constexpr int kGapFrames = 4;
constexpr int kReactionFrames = 20;  // an aim is tapped a third of a second after it shows, as a person would

bool aiming(const platform::Object& person) {
  const platform::Object* marker = person.findChild(stopassassinscene::kAimMarker);
  return marker && marker->activeSelf();
}

}  // namespace

void StopAssassinBot::frame(BotContext& ctx) {
  using namespace stopassassinscene;
  ++frames_;
  if (frames_ < kSettleFrames || ctx.framesSinceGesture() < kGapFrames) return;
  platform::World& world = ctx.world();
  platform::Camera* camera = platform::Camera::main(world);
  platform::Object* crowd = world.find(kCrowd);
  if (!camera || !crowd) return;
  const bool lose = ctx.goal() == Goal::Lose;
  for (platform::Object* person : crowd->children()) {
    if (!person->activeSelf() || person->name().rfind(kPersonPrefix, 0) != 0) continue;
    if (aiming(*person) == lose) continue;  // to win the one aiming, to lose the first who only watches
    if (!lose) {
      // A newly seen assassin restarts the delay: one first seen at frame 100 is tapped at frame
      // 120 at the earliest.
      if (person != seenAiming_) {
        seenAiming_ = person;
        seenAt_ = frames_;
      }
      if (frames_ - seenAt_ < kReactionFrames) return;
    }
    // Goes up the person's own axis by their scale, so the point stays on the body whatever their
    // size or tilt.
    const glm::vec3 body = person->transform().position() +
                           person->transform().up() * kBodyCentreY * person->transform().lossyScale().y;
    const glm::vec2 at = glm::vec2(camera->worldToScreenPoint(body));
    // A tap here would land on the HUD, so this frame is skipped and the next one tries again.
    if (world.input().isOverUi(at)) return;
    ctx.perform(tap(at));
    return;
  }
}

}  // namespace autoplay
