#pragma once
// Plays the game through the input model: the level's bot draws and taps, the result screens get the
// taps a player who wants to go on (or to keep losing) would make.
//   autoplay::Autoplayer player(autoplay::Goal::Win, levelBots());   // the bots of the level table
//   each frame: player.beforeFrame(world); world.step(dt);
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Scene.h"
#include "tools/autoplay/BotRegistry.h"
#include "tools/autoplay/LevelBot.h"

namespace autoplay {

// The result-screen buttons the autoplayer presses by name, and the reward windows it closes.
inline constexpr const char* kNextLevelButton = "NextLevelButton";
// Buttons that take a reward window away without a video, pressed whenever they show: close the daily
// calendar, spin the fortune wheel and collect its prize.
const std::vector<std::string>& rewardWindowButtons();

// Play: the player's touches go into the input model. Advise: nothing is touched; the level's bot only
// plans, and someone else (the browser test, through the page) takes each gesture and plays it for real.
enum class Hands { Play, Advise };

class Autoplayer {
 public:
  explicit Autoplayer(Goal goal, BotRegistry bots = {}, Hands hands = Hands::Play);

  void beforeFrame(platform::World& world);

  Goal goal() const { return goal_; }
  // Advise: the gesture the level's bot planned (screen pixels, bottom-left origin), handed over once;
  // empty while it waits. Result screens are left to whoever takes the advice.
  Gesture takeAdvice();
  // The name of the level scene being played; empty between levels.
  const std::string& currentLevel() const { return levelScene_; }

 private:
  bool pressIfShown(platform::World& world, const std::string& name);

  void handOver(platform::World& world);  // plays the next step or, advising, lets the frame pass

  Goal goal_;
  Hands hands_;
  BotRegistry registry_;
  std::unique_ptr<BotContext> ctx_;
  std::unique_ptr<LevelBot> bot_;
  platform::SceneHandle level_;  // the active scene the bot was made for: a reload is a new one
  std::string levelScene_;
  long long pressCooldown_ = 0;
};

}  // namespace autoplay
