#pragma once
// Plays the spy-listener level: picks up the device, sweeps it over every window listening for the
// suspicious sound, lets go, then taps the criminal's window (win) or three quiet ones (lose).
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class SpyListenerBot : public LevelBot {
 public:
  static constexpr const char* kController = "SpyListener_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  enum class Step { Settle, Pick, Sweep, Release, Accuse, Done };
  bool hearsSuspicion(BotContext& ctx) const;
  Step step_ = Step::Settle;
  int settleFrames_ = 0;
  std::vector<glm::vec3> windows_;  // window centres, in the order swept
  size_t next_ = 0;                 // the window the device is over, once moved
  glm::vec3 deviceRest_{0.0f};
  std::optional<size_t> criminal_;
  std::vector<size_t> quiet_;
  glm::vec2 finger_{0.0f};
};

}  // namespace autoplay
