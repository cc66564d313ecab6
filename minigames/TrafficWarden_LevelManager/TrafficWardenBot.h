#pragma once
// Plays the traffic-warden level by holding the screen only while the cross traffic leaves a gap wide
// enough for a car leaving the stop line to clear the crossing (win), or by holding into the next cross
// car once one is waiting (lose). It judges the cross cars' speed from how far they moved in a frame.
#include <map>

#include <glm/vec2.hpp>

#include "tools/autoplay/LevelBot.h"

namespace platform {
class Object;
}

namespace autoplay {

class TrafficWardenBot : public LevelBot {
 public:
  static constexpr const char* kController = "TrafficWarden_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  // Seconds until the first cross car reaches the crossing (0 while one is on it), judged by eye.
  float secondsUntilCrossTraffic(BotContext& ctx);
  bool queueWaiting(BotContext& ctx) const;

  struct Sighting {
    float x = 0.0f;
    long long frame = 0;
  };
  std::map<const platform::Object*, Sighting> firstSeen_;
  bool holding_ = false;
  glm::vec2 finger_{0.0f};
  int framesHeldWithoutBarrier_ = 0;
  bool committed_ = false;  // the lose bot never lets go once it has sent a car into traffic
};

}  // namespace autoplay
