#pragma once
// Plays the stamp level: reads the document lying in the middle once it has settled face up, and taps
// the field that fits its statement (win) or the other one (lose), once per document.
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "tools/autoplay/LevelBot.h"

namespace autoplay {

class StampApprovalBot : public LevelBot {
 public:
  static constexpr const char* kController = "StampApproval_LevelManager";
  void frame(BotContext& ctx) override;

 private:
  platform::Ref<platform::Object> watched_;   // the document settling in the middle
  platform::Ref<platform::Object> answered_;  // the document already stamped
  int stillFrames_ = 0;
};

}  // namespace autoplay
