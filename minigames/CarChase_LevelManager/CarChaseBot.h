#pragma once
// Plays the car-chase level: taps the start panel, then (to win) keeps a finger down off the HUD and
// slides it each frame so the police car's x lands on the criminal's; to lose it lets the countdown run.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class CarChaseBot : public LevelBot {
 public:
  static constexpr const char* kController = "CarChase_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  enum class Step { TapStart, WaitForRoad, Holding };
  Step step_ = Step::TapStart;
  glm::vec2 finger_{0.0f};
  glm::vec3 offset_{0.0f};  // police car minus the finger's world point, as the level takes it
  float closestZ_ = 0.0f;
  int framesWithoutGain_ = 0;
};

}  // namespace autoplay
