#pragma once
// Plays the paper-toss level: when a ball waits on the desk it works out the swipe whose throw drops
// the ball through the middle of the basket's mouth and swipes it (win), or just taps the ball so it
// falls on the desk (lose, as fast as the misses come).
#include <optional>

#include <glm/vec3.hpp>

#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class PaperTossBot : public LevelBot {
 public:
  static constexpr const char* kController = "PaperToss_LevelManager";
  void frame(BotContext& ctx) override;

  // The swipe on the throw plane (world units, in the span of `right` and `up`) whose throw from
  // `from` under gravity `g` passes through `to`; nothing when none is found.
  static std::optional<glm::vec3> solveSwipe(const glm::vec3& from, const glm::vec3& to, float g,
                                             const glm::vec3& right, const glm::vec3& up);

 private:
  glm::vec3 lastSeen_{0.0f};
  int stillFrames_ = 0;
};

}  // namespace autoplay
