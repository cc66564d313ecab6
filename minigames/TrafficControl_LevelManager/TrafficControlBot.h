#pragma once
// Plays the traffic-control level: matches each car to the arrow of its colour, draws every car's path
// round the roundabout in the same direction (cars that enter together at different arms keep their
// distance all the way round), then presses the start button. To lose, it aims every car at the
// island in the middle.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "tools/autoplay/LevelBot.h"

namespace autoplay {

// A drive the bot intends: from a car to a point, as world points on the ground (x, z).
using Route = std::vector<glm::vec2>;

// The roundabout route: in along the car's arm, counter-clockwise round the lane, out along the arm of
// the arrow and a little past it, so the car meets the arrow before its path runs out.
Route roundaboutRoute(glm::vec2 centre, float laneRadius, glm::vec2 car, glm::vec2 arrow, float overshoot);

class TrafficControlBot : public LevelBot {
 public:
  void frame(BotContext& ctx) override;

 private:
  enum class Step { Look, Dismiss, Draw, Start, Watch };
  struct Pairing {
    platform::Ref<platform::Object> car;
    glm::vec3 arrow{0.0f};
  };
  bool look(BotContext& ctx);
  std::optional<Gesture> pathGesture(BotContext& ctx, const Pairing& pair) const;

  Step step_ = Step::Look;
  int frames_ = 0;
  int waited_ = 0;
  size_t next_ = 0;
  std::vector<Pairing> pairs_;
  std::vector<glm::vec3> sentFrom_;
};

}  // namespace autoplay
