#pragma once
// Plays the tightrope: keeps a finger down and slides it each frame to lean against the officer's tilt
// (read from his body's turn), a little ahead of where it is going. To lose it leans him the way he
// already tips, so he wobbles as fast as he can, a life each time.
#include <glm/vec2.hpp>

#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class BalancedLineBot : public LevelBot {
 public:
  static constexpr const char* kController = "BalancedLine_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  int frames_ = 0;
  bool down_ = false;
  float lastTilt_ = 0.0f;
  glm::vec2 last_{0.0f};
};

}  // namespace autoplay
