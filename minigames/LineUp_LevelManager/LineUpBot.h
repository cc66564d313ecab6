#pragma once
// Plays the line-up: taps the start panel, reads the clues on the evidence board, finds the suspect who
// wears them all (or, to lose, anyone else), swipes him into view, taps him and presses the arrest button.
#include <optional>

#include "tools/autoplay/LevelBot.h"

namespace platform {
class Object;
}

namespace autoplay {

class LineUpBot : public LevelBot {
 public:
  static constexpr const char* kController = "LineUp_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  enum class Step { Start, Read, Bring, Tap, Arrest, Done };
  platform::Object* chooseSuspect(BotContext& ctx) const;
  Step step_ = Step::Start;
  int frames_ = 0;
  platform::Object* suspect_ = nullptr;
  int swipes_ = 0;
  float lastCameraX_ = 0.0f;
};

}  // namespace autoplay
