#include "ui/SecondChancePanel.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/runtime/World.h"
#include "ui/RewardHooks.h"
#include "ui/UIManager.h"

void SecondChancePanel::onEnable() {
  if (platform::Object* button = noThanksButton.get()) button->setActive(false);
  timeOn = 0.0f;
  replayAsked_ = false;
  if (platform::Image* ring = timeImage.get()) ring->setFillAmount(1.0f);
  startRoutine(ShowNoThanksLater());
}

platform::Routine SecondChancePanel::ShowNoThanksLater() {
  co_await platform::waitSeconds(kNoThanksDelay);
  if (platform::Object* button = noThanksButton.get()) button->setActive(true);
}

void SecondChancePanel::onUpdate() {
  if (timeOn < timeDuration) {
    if (platform::Image* ring = timeImage.get()) ring->setFillAmount(1.0f - timeOn / timeDuration);
    if (platform::Label* label = secondsText.get())
      label->setText(std::to_string(static_cast<int>(std::ceil(timeDuration - timeOn))));
    timeOn += world().time().deltaTime;
  } else if (!replayAsked_) {
    // The replay after a loss is a level end like any other; "no thanks" shows its interstitial itself.
    rewardHooks().levelEnded();
    replay("second chance ran out");
  }
}

void SecondChancePanel::OnNoThanksButtonPressed() {
  if (replayAsked_) return;
  if (rewardHooks().showInterstitial) rewardHooks().showInterstitial();
  replay("no thanks");
}

// One replay request per showing; the level's leave latch guards against the other buttons.
void SecondChancePanel::replay(const char* how) {
  if (replayAsked_) return;
  replayAsked_ = true;
  if (UIManager* ui = UIManager::Current("the second chance's replay")) {
    ui->RequestReplay(how);
  } else if (GameManager* game = GameManager::instance.get()) {
    game->ReloadCurrentLevel();
  }
}
