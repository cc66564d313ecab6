#pragma once
// Plays the key puzzle: taps the start panel beside the house, pulls the top floor's key at once, and
// pulls the middle floor's key once the blue cop has turned at the left wall and walks right over it, so
// it lands walking towards the donut and away from the spikes. To lose it opens the robber's cage door:
// the robber walks to the donut first.
#include <glm/vec2.hpp>

#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class KeyPuzzleBot : public LevelBot {
 public:
  static constexpr const char* kController = "KeyPuzzle_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  enum class Step { Settle, Dismiss, FirstKey, SecondKey, Done };
  bool tapObject(BotContext& ctx, const char* name);

  Step step_ = Step::Settle;
  int frames_ = 0;
};

}  // namespace autoplay
