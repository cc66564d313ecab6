#pragma once
// Plays the helicopter-rescue level: holds a finger on the sea while the hook comes up to a person
// still on a float (a little ahead, so the helicopter is low when it arrives) and lifts it otherwise
// (win: three rescues before the flight ends). The lose player never touches: the level has no way to
// be lost, and the flight's end completes it.
#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class HelicopterBot : public LevelBot {
 public:
  static constexpr const char* kController = "Helicopter_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  bool holding_ = false;
};

}  // namespace autoplay
