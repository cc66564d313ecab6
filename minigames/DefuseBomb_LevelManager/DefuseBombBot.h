#pragma once
// Plays the bomb defusal as a person would: taps the start panel below the bomb, taps the four screws,
// waits for the cover to slide off, then reads the three picture panels (a bar is a wire, a disc a button,
// in the part's colour) and taps each shown part whose face is turned to the camera; when none is, it
// turns the bomb with a sideways drag that begins off the bomb. To lose it taps three parts that no panel
// shows.
#include <optional>

#include <glm/vec3.hpp>

#include "tools/autoplay/LevelBot.h"
#include "tools/autoplay/ScrewTapper.h"

namespace platform {
class Object;
}

namespace autoplay {

class DefuseBombBot : public LevelBot {
 public:
  static constexpr const char* kController = "DefuseBomb_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  enum class Step { Settle, Dismiss, Screws, Cover, Parts };
  struct Target {
    const platform::Object* part;
    glm::vec3 point;  // where to tap it
  };
  bool tapNextScrew(BotContext& ctx);
  // The next part to tap; `covered` is set when one faces the camera but a panel lies over it.
  std::optional<Target> nextPart(BotContext& ctx, bool& covered) const;
  void turnBomb(BotContext& ctx) const;

  Step step_ = Step::Settle;
  int frames_ = 0;
  ScrewTapper screws_{{.count = 4}};
  int coveredFrames_ = 0;
  std::optional<glm::vec3> coverStart_;
  std::optional<glm::vec3> coverLast_;
};

}  // namespace autoplay
