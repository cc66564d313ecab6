#pragma once
// Plays the walkie-talkie repair: taps the start panel on the bench, waits for the set to turn, taps each
// screw (again if it did not back out), waits for the tray and the camera, then drags each part
// (WirelessPartK) onto the slot of the same number (PartSlotK). To lose it taps the start panel and lets
// the countdown run out, the only way this level is lost.
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "tools/autoplay/LevelBot.h"
#include "tools/autoplay/ScrewTapper.h"

namespace autoplay {

class WirelessPhoneBot : public LevelBot {
 public:
  static constexpr const char* kController = "WirelessPhone_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  enum class Step { Settle, Dismiss, Turn, Screws, Tray, Parts };
  bool tapNextScrew(BotContext& ctx);
  std::optional<Gesture> dragNextPart(BotContext& ctx);

  Step step_ = Step::Settle;
  int frames_ = 0;
  ScrewTapper screws_{{.count = 4}};
};

}  // namespace autoplay
