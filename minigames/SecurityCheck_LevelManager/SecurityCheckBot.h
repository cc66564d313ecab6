#pragma once
// Plays the security check: taps the start panel, then taps every hidden item of the traveller standing
// at the arch as soon as he is there (win); to lose it waits for the countdown, the level's only loss.
#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class SecurityCheckBot : public LevelBot {
 public:
  static constexpr const char* kController = "SecurityCheck_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  bool started_ = false;
  int frames_ = 0;
};

}  // namespace autoplay
