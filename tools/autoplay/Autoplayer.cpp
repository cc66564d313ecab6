#include "tools/autoplay/Autoplayer.h"

#include <string_view>

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

namespace autoplay {

namespace {

constexpr std::string_view kControllerSuffix = "_LevelManager";
constexpr long long kPressCooldownFrames = 60;  // a tapped screen fades out over 0.5 s: no second tap

bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

const std::vector<std::string>& rewardWindowButtons() {
  static const std::vector<std::string> names = {"DailyRewardsCloseButton", "FortuneWheelSpinButton",
                                                 "FortuneWheelCollectButton"};
  return names;
}

Autoplayer::Autoplayer(Goal goal) : goal_(goal) { registerLevelBots(registry_); }

Autoplayer::Autoplayer(Goal goal, BotRegistry registry) : goal_(goal), registry_(std::move(registry)) {}

platform::Component* Autoplayer::findLevelController(platform::World& world) const {
  for (platform::Object* o : world.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (endsWith(c->typeName(), kControllerSuffix)) return c.get();
    }
  }
  return nullptr;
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
    ctx_->feed(world.input());
    return;
  }
  if (pressCooldown_ > 0) --pressCooldown_;

  // Result screens and reward windows come first: they sit over the level.
  if (pressCooldown_ == 0) {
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

  platform::Component* level = findLevelController(world);
  if (level != level_.get()) {
    level_ = level;
    bot_.reset();
    levelClass_ = level ? level->typeName() : "";
    if (level) {
      bot_ = registry_.make(levelClass_);
      if (!bot_)
        platform::log::warning("Autoplay has no bot for " + levelClass_ + "; waiting for the next level");
      platform::trace::emit("autoplay_level", {{"controller", levelClass_}, {"goal", goalName(goal_)}});
    }
  }
  if (bot_) bot_->frame(*ctx_);
  ctx_->feed(world.input());
}

}  // namespace autoplay
