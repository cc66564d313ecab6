#pragma once
// Plays the donut level by looking at it: swipes the basket down, lifts it when the needle stands in
// the green zone (at once for `lose`), taps a syrup bowl once the camera has come to rest there and
// swipes the raised donut down, taps a sprinkle jar and circles the finger while it pours.
#include <optional>

#include <glm/vec3.hpp>

#include "platform/runtime/Object.h"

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

  // Taps `target` unless the interface (a flying key, say) lies over it; true when the finger went.
  bool tapObject(BotContext& ctx, const platform::Object& target, const glm::vec3& lift);
  bool swipeAtCentre(BotContext& ctx, float dy);
  // A gesture that was not followed by what it should cause is tried again after a while.
  bool waitedForEffect() const { return sinceTry_ > kRetryFrames; }

  static constexpr int kRetryFrames = 40;
  glm::vec3 watched_{1e9f};
  int still_ = 0;
  int sinceTry_ = 1 << 20;
  float basketTop_ = -1.0f;
  int greenFrames_ = 0;
  bool liftedBasket_ = false;
  bool poured_ = false;
  std::optional<glm::vec3> bowlHome_, jarHome_;  // where they stand on their shelves
};

}  // namespace autoplay
