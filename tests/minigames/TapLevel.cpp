/*
 * Settles a level with a single touch. Play starts in onStart, and the first Began touch while
 * isPlaying holds wins if its x lies beyond half the screen width and loses otherwise, the exact
 * middle included. The bot sends that touch at 0.8 or 0.2 of the width, and the table row ties the
 * scene and the bot together.
 */
#include "TapLevel.h"

#include <memory>

#include "platform/render/Camera.h"
#include "platform/runtime/World.h"

void TapLevel_LevelManager::onStart() { StartLevelPlaying(); }

void TapLevel_LevelManager::onUpdate() {
  const std::optional<platform::Touch> t = touch_.read(world().input());
  if (!t || t->phase != platform::TouchPhase::Began || !isPlaying) return;
  if (t->position.x > world().input().screenSize().x * 0.5f) {
    win();
  } else {
    lose();
  }
}

void TapLevelBot::frame(autoplay::BotContext& ctx) {
  // The counter passes 30 once, so each bot sends a single tap.
  if (++frames_ != 30) return;  // once the start panel has gone
  const glm::vec2 screen = ctx.world().input().screenSize();
  const float x = ctx.goal() == autoplay::Goal::Win ? 0.8f : 0.2f;
  ctx.perform(autoplay::tap({screen.x * x, screen.y * 0.5f}));
}

LevelRow tapLevelRow() {
  return {21, "TapLevel",
          [](platform::World& world, platform::Scene&) {
            platform::Object& camera = world.createObject("LevelCamera");
            camera.setTag("MainCamera");
            camera.addComponent<platform::Camera>();
            world.createObject("TapLevel_LevelManager").addComponent<TapLevel_LevelManager>();
          },
          [] { return std::make_unique<TapLevelBot>(); }};
}
