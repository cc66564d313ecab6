#include "tools/autoplay/Autoplayer.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

constexpr long long kPressCooldownFrames = 60;  // a tapped screen fades out over 0.5 s: no second tap

}  // namespace

const std::vector<std::string>& rewardWindowButtons() {
  static const std::vector<std::string> names = {"DailyRewardsCloseButton", "FortuneWheelSpinButton",
                                                 "FortuneWheelCollectButton"};
  return names;
}

Autoplayer::Autoplayer(Goal goal, BotRegistry bots, Hands hands)
    : goal_(goal), hands_(hands), registry_(std::move(bots)) {}

Gesture Autoplayer::takeAdvice() { return ctx_ ? ctx_->take() : Gesture{}; }

void Autoplayer::handOver(platform::World& world) {
  if (hands_ == Hands::Play) {
    ctx_->feed(world.input());
  } else {
    ctx_->idle();
  }
}

bool Autoplayer::pressIfShown(platform::World& world, const std::string& name) {
  const std::optional<glm::vec2> at = world.input().resolvePress(name);
  if (!at) return false;
  ctx_->perform(tap(*at));
  pressCooldown_ = kPressCooldownFrames;
  platform::trace::emit("autoplay_press", {{"button", name}});
  return true;
}

void Autoplayer::beforeFrame(platform::World& world) {
  if (!ctx_) ctx_ = std::make_unique<BotContext>(world, goal_);
  if (ctx_->busy()) {
    handOver(world);
    return;
  }
  if (pressCooldown_ > 0) --pressCooldown_;

  // Result screens and reward windows come first: they sit over the level.
  if (pressCooldown_ == 0 && hands_ == Hands::Play) {
    bool pressed = false;
    for (const std::string& name : rewardWindowButtons()) {
      if ((pressed = pressIfShown(world, name))) break;
    }
    // Losing on purpose means never leaving the level: the second chance replays it by itself.
    if (!pressed && goal_ == Goal::Win) pressed = pressIfShown(world, kNextLevelButton);
    if (pressed) {
      ctx_->feed(world.input());
      return;
    }
  }

  // The level is the active scene with a build index past the main scene's; a reload makes a new one.
  const platform::Scene* active = world.scenes().activeScene();
  const bool isLevel = active && active->loaded && active->buildIndex > 0;
  const platform::SceneHandle level = isLevel ? active->handle : platform::SceneHandle{};
  if (!(level == level_)) {
    level_ = level;
    bot_.reset();
    levelScene_ = isLevel ? active->name : "";
    if (isLevel) {
      bot_ = registry_.make(levelScene_);
      if (!bot_)
        platform::log::warning("Autoplay has no bot for " + levelScene_ + "; waiting for the next level");
      platform::trace::emit("autoplay_level", {{"scene", levelScene_}, {"goal", goalName(goal_)}});
    }
  }
  if (bot_) bot_->frame(*ctx_);
  handOver(world);
}

}  // namespace autoplay
