#pragma once
// Plays the parade: watches the crowd for the person whose red aim ring is showing and taps them a third
// of a second later. To lose
// it taps people who only watch, a life each, as fast as the finger can.
#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class StopAssassinBot : public LevelBot {
 public:
  static constexpr const char* kController = "StopAssassin_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  int frames_ = 0;
  const void* seenAiming_ = nullptr;  // the aiming person last seen, compared only
  int seenAt_ = 0;
};

}  // namespace autoplay
