#pragma once
// Plays the game through the input model: the level's bot draws and taps, the result screens get the
// taps a player who wants to go on (or to keep losing) would make.
//   autoplay::Autoplayer player(autoplay::Goal::Win);
//   each frame: player.beforeFrame(world); world.step(dt);
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "tools/autoplay/BotRegistry.h"
#include "tools/autoplay/LevelBot.h"

namespace autoplay {

// The result-screen buttons the autoplayer presses by name, and the reward windows it closes.
inline constexpr const char* kNextLevelButton = "NextLevelButton";
// Buttons that take a reward window away without a video, pressed whenever they show: close the daily
// calendar, spin the fortune wheel and collect its prize.
const std::vector<std::string>& rewardWindowButtons();

class Autoplayer {
 public:
  explicit Autoplayer(Goal goal);
  Autoplayer(Goal goal, BotRegistry registry);

  void beforeFrame(platform::World& world);

  Goal goal() const { return goal_; }
  // The controller class whose bot plays now; empty between levels.
  const std::string& currentLevel() const { return levelClass_; }

 private:
  bool pressIfShown(platform::World& world, const std::string& name);
  platform::Component* findLevelController(platform::World& world) const;

  Goal goal_;
  BotRegistry registry_;
  std::unique_ptr<BotContext> ctx_;
  std::unique_ptr<LevelBot> bot_;
  platform::Ref<platform::Component> level_;
  std::string levelClass_;
  long long pressCooldown_ = 0;
};

}  // namespace autoplay
