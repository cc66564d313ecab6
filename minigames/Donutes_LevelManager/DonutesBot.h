#pragma once
// Plays the donut level by looking at it: swipes the basket down, lifts it when the needle stands in
// the green zone (at once for `lose`), taps a syrup bowl once the camera has come to rest there and
// swipes the raised donut down, taps a sprinkle jar and circles the finger while it pours.
#include <glm/vec3.hpp>

#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class DonutesBot : public LevelBot {
 public:
  static constexpr const char* kController = "Donutes_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  // Frames a watched point has not moved (reset when it moves or another point is watched).
  int stillFor(const glm::vec3& p);
  bool fry(BotContext& ctx);
  bool syrup(BotContext& ctx);
  bool sweets(BotContext& ctx);

  glm::vec3 watched_{1e9f};
  int still_ = 0;
  float basketTop_ = -1.0f;
  int greenFrames_ = 0;
  bool loweredBasket_ = false, liftedBasket_ = false;
  bool tappedBowl_ = false, dipped_ = false;
  bool tappedJar_ = false, poured_ = false;
};

}  // namespace autoplay
