#pragma once
// Plays the fake-money level: picks up the magnifying glass, holds its lens over each note and looks for
// a defect mark, lets go, then taps every fake (win) or three genuine notes (lose).
#include <vector>

#include <glm/vec2.hpp>

#include "tools/autoplay/LevelBot.h"

namespace platform {
class Object;
}

namespace autoplay {

class ScanDollarsBot : public LevelBot {
 public:
  static constexpr const char* kController = "ScanDollars_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  enum class Step { Settle, Pick, Look, Release, Tap, Done };
  bool seesAMarkOn(BotContext& ctx, const platform::Object& note) const;
  Step step_ = Step::Settle;
  int frames_ = 0;
  std::vector<platform::Object*> notes_;
  std::vector<platform::Object*> toTap_;
  size_t note_ = 0;
  int look_ = 0;  // the spot along the current note the lens looks at
  int aim_ = 0;   // moves made towards that spot
  bool seen_ = false;
  glm::vec2 finger_{0.0f};
};

}  // namespace autoplay
