#pragma once
// The window after a spin: take the prize, or watch a video to get it twice. The first choice disables
// both buttons, and the prize is paid once per opening of the window.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "rewards/wheel/FortuneWheelCanvasHolder.h"

class FortuneWheelRewardWindow : public platform::Component {
  PRECINCT_COMPONENT(FortuneWheelRewardWindow)
 public:
  platform::Ref<platform::Button> collectButton;
  platform::Ref<platform::Button> doubleButton;
  platform::Ref<FortuneWheelCanvasHolder> fortuneWheelCanvasHolder;
  platform::Ref<platform::OpacityGroup> group;
  float fadeTime = 0.5f;
  platform::Ref<platform::Label> valueText;
  platform::Ref<platform::Label> noVideoText;
  int valueCollected = 0;

  void onEnable() override;
  void ShowValueReward(int amount);
  void OnCollectRewardButton();
  void OnDoubleYourWheelCoins();

  bool choiceMade() const { return choiceMade_; }

 private:
  void Choose(bool doubled);
  platform::Routine CloseAndPay(bool doubled);

  bool choiceMade_ = false;
  bool paid_ = false;
};
