/*
 * Shows the prize and turns the player's choice into one payment. Enabling resets the choice and
 * payment flags; either button then leads through Choose into a closing routine that fades the
 * window, sends the screen away, adds the coins and hides the window. The amount must have been
 * set through ShowValueReward by then.
 */
#include "rewards/wheel/FortuneWheelRewardWindow.h"

#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "rewards/wheel/UnscaledFade.h"
#include "rewards/wheel/WheelRewardHooks.h"
#include "ui/UIManager.h"

void FortuneWheelRewardWindow::onEnable() {
  choiceMade_ = false;
  paid_ = false;
  if (platform::Button* b = collectButton.get()) b->setInteractable(true);
  if (platform::Button* b = doubleButton.get()) b->setInteractable(true);
  startRoutine(unscaledFade(world(), group, 0.0f, 1.0f, fadeTime));
}

void FortuneWheelRewardWindow::ShowValueReward(int amount) {
  if (platform::Label* t = valueText.get()) t->setText("+" + std::to_string(amount));
  if (platform::Label* t = noVideoText.get()) t->setText(std::to_string(amount) + " is Enough");
  valueCollected = amount;
}

void FortuneWheelRewardWindow::OnCollectRewardButton() {
  // Disabled buttons are not enough alone: this also stops a second call made directly.
  if (choiceMade_) return;
  Choose(false);
}

void FortuneWheelRewardWindow::OnDoubleYourWheelCoins() {
  if (choiceMade_) return;
  WheelRewardHooks& hooks = wheelRewardHooks();
  // The slot is tested first because calling an empty std::function throws. Leaving here makes no
  // choice, so both buttons stay live and the plain prize can still be taken.
  if (!hooks.CheckRewardVideoLoaded || !hooks.CheckRewardVideoLoaded()) {
    if (hooks.ShowNoAdAvailableText) {
      hooks.ShowNoAdAvailableText();
    } else {
      platform::log::info("No video to double the wheel prize");
    }
    return;
  }
  // The amount is handed over before the video is asked for, so it is in place when the video
  // ends.
  if (hooks.SetFortuneCollectedPrize) hooks.SetFortuneCollectedPrize(valueCollected);
  if (hooks.ShowDoubleWheelCoinVideo) hooks.ShowDoubleWheelCoinVideo();
  Choose(true);
}

void FortuneWheelRewardWindow::Choose(bool doubled) {
  choiceMade_ = true;
  if (platform::Button* b = collectButton.get()) b->setInteractable(false);
  if (platform::Button* b = doubleButton.get()) b->setInteractable(false);
  startRoutine(CloseAndPay(doubled));
}

platform::Routine FortuneWheelRewardWindow::CloseAndPay(bool doubled) {
  // Real time: a doubling video stops the game clock, and the single prize is paid meanwhile.
  co_await unscaledFade(world(), group, 1.0f, 0.0f, fadeTime);
  if (FortuneWheelCanvasHolder* screen = fortuneWheelCanvasHolder.get()) screen->Disappear();
  if (!paid_) {
    // Set before the coins are added, so a call back into this window cannot pay again.
    paid_ = true;
    if (UIManager* ui = UIManager::Current("the fortune wheel prize"))
      ui->AddCoinsAmount(valueCollected, "wheel");
    // The flag is only reported: with a prize of 250, this routine adds 250 whether or not
    // doubling was chosen.
    platform::trace::emit("wheel", {{"what", "prize"}, {"amount", valueCollected}, {"doubled", doubled}});
  }
  object().setActive(false);
}
