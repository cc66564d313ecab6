#pragma once
// Plays the target-shooting level: taps the start panel away, then, whenever the camera has settled
// from the last shot's kick, presses on the crosshair, drags it onto the nearest standing target and
// lifts (win). The lose player only taps the panel away: the countdown is the only way to lose.
#include "tools/autoplay/LevelBot.h"

#include <glm/vec3.hpp>

namespace autoplay {

class ShootingTargetBot : public LevelBot {
 public:
  static constexpr const char* kController = "ShootingTarget_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  enum class Step { Settle, Dismiss, Shoot };
  Step step_ = Step::Settle;
  int frames_ = 0;
  int stillFrames_ = 0;
  glm::vec3 lastCamera_{0.0f};
};

}  // namespace autoplay
