#pragma once
// The lose screen's second chance: a ring that empties over timeDuration seconds and then replays the
// level, and a no-thanks button that appears after 2 s and replays at once after an interstitial.
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class SecondChancePanel : public platform::Component {
  PRECINCT_COMPONENT(SecondChancePanel)
 public:
  static constexpr float kNoThanksDelay = 2.0f;

  platform::Ref<platform::Image> timeImage;
  float timeDuration = 7.0f;
  platform::Ref<platform::Object> noThanksButton;
  float timeOn = 0.0f;
  platform::Ref<platform::Label> secondsText;  // the whole seconds left, inside the ring

  void onEnable() override;
  void onUpdate() override;
  void OnNoThanksButtonPressed();

 private:
  platform::Routine ShowNoThanksLater();
  void replay(const char* how);
  bool replayAsked_ = false;
};
