#pragma once
// Plays the parking-car level: puts a finger on the car and drags a line to the finish line around the
// cones (win), or straight into the nearest cone (lose). Redraws whenever the car stands at its start.
#include <optional>

#include <glm/vec3.hpp>

#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class ParkingCarBot : public LevelBot {
 public:
  void frame(BotContext& ctx) override;

 private:
  std::optional<Gesture> planLine(BotContext& ctx, const glm::vec3& car) const;
  std::optional<glm::vec3> start_;
  glm::vec3 lastSeen_{0.0f};
  int stillFrames_ = 0;
};

}  // namespace autoplay
