// The UI manager: registration, the reward hooks, the start panel and the panel toggles. The HUD
// counters, the countdown and the level-end flow each have their own file.
#include "ui/UIManager.h"

#include <glm/common.hpp>

#include "core/LevelManager.h"
#include "core/LogItems.h"
#include "core/Wallet.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"
#include "rewards/daily/DailyRewardHooks.h"
#include "rewards/daily/DailyRewardsManagerScript.h"
#include "rewards/wheel/WheelRewardHooks.h"
#include "ui/RewardHooks.h"
#include "ui/UIManagerSupport.h"
#include "ui/effects/UIShaker.h"

using hud::play;
using platform::Routine;
using platform::tween;
using platform::waitFrame;
using platform::waitSeconds;
namespace palette = platform::palette;

platform::Ref<UIManager> UIManager::instance;

UIManager* UIManager::Current(const char* what) {
  UIManager* ui = instance.get();
  if (!ui) gamelog::warning(LogItem::NoUIManager, std::string("No UI manager: ") + what + " skipped");
  return ui;
}

void UIManager::onCreate() {
  // A second manager destroys its own object and returns before it can replace the instance or
  // fill any hook.
  if (instance && instance.get() != this) {
    gamelog::warning(LogItem::SecondUIManager, "Destroyed UI Manager");
    world().destroy(object());
    return;
  }
  instance = this;
  // Only a manager without a parent object is marked to outlive a scene change.
  if (!object().parent()) object().markSurviveSceneChange();
  connectRewardHooks();
}

// The reward screens reach the HUD, and the HUD the calendar, through their hook slots; a slot that
// is already filled (a test's stand-in) is left alone.
void UIManager::connectRewardHooks() {
  // The lambdas capture nothing and look up the manager at each call, so a filled slot never holds
  // a pointer to a destroyed manager; with none registered, the call is logged and skipped.
  DailyRewardHooks& daily = dailyRewardHooks();
  if (!daily.ShowDailyRewardReady)
    daily.ShowDailyRewardReady = [] {
      if (UIManager* ui = Current("the daily reward's ready shake")) ui->ShowDailyRewardReady();
    };
  if (!daily.DailyRewardNotReady)
    daily.DailyRewardNotReady = [] {
      if (UIManager* ui = Current("stopping the daily reward's shake")) ui->DailyRewardNotReady();
    };
  WheelRewardHooks& wheel = wheelRewardHooks();
  if (!wheel.SetFortuneCollectedPrize)
    wheel.SetFortuneCollectedPrize = [](int prize) {
      if (UIManager* ui = Current("noting the wheel's prize")) ui->fortuneCollectedPrize = prize;
    };
  if (!wheel.ShowNoAdAvailableText)
    wheel.ShowNoAdAvailableText = [] {
      if (UIManager* ui = Current("the wheel's no-video notice")) ui->ShowNoAdAvailableText();
    };
  RewardHooks& hooks = rewardHooks();
  if (!hooks.dailyRewardReady)
    hooks.dailyRewardReady = [] {
      const DailyRewardsManagerScript* calendar = DailyRewardsManagerScript::instance.get();
      // Without a calendar the answer is false, so no reward counts as ready.
      return calendar && calendar->rewardReady;
    };
  if (!hooks.prepareDailyRewardMenu)
    hooks.prepareDailyRewardMenu = [] {
      if (DailyRewardsManagerScript* calendar = DailyRewardsManagerScript::instance.get())
        calendar->PrepareRewardMenu();
    };
}

// The counters follow the wallet; it is on the game manager, built before this.
void UIManager::onStart() {
  if (Wallet* wallet = Wallet::instance.get()) {
    // The observer is registered under this manager's address, and the callback captures it too;
    // onDestroy must remove it with the same key, or the wallet could call into a dead object.
    wallet->observe(this, [this](const WalletChange& change) {
      if (change.what == WalletChange::What::Money) showScore();
      if (change.what == WalletChange::What::Coins) showCoins();
    });
  }
}

void UIManager::onDestroy() {
  if (Wallet* wallet = Wallet::instance.get()) wallet->stopObserving(this);
  for (platform::RoutineHandle h : heartRoutines_) stopRoutine(h);
  heartRoutines_.clear();
}

void UIManager::setActive(const platform::Ref<platform::Object>& o, bool on, const char* panelName) {
  platform::Object* obj = o.get();
  if (!obj) return;
  // The old state is read before the change so that the trace records real transitions only:
  // showing a panel that is already on emits nothing, nor does a call without a panel name.
  const bool was = obj->activeSelf();
  obj->setActive(on);
  if (panelName && was != on) platform::trace::emit("panel", {{"name", panelName}, {"shown", on}});
}

// ---- start panel ----

void UIManager::StartCounterTimeThenPlay(const std::string& title) { showStartPanel(title, true); }

void UIManager::StartCounterTime(const std::string& title) { showStartPanel(title, false); }

void UIManager::showStartPanel(const std::string& title, bool startPlay) {
  // The previous fade left the group at alpha 0, so it is made opaque again before the panel is
  // shown.
  if (platform::OpacityGroup* g = infoCanvasGroup.get()) g->setAlpha(1.0f);
  setActive(startPanel, true, "start");
  if (platform::Label* label = infoText.get()) label->setText(title);
  titleText = title;
  // The tap panel and the info-only panel share this handle. An older routine left running would
  // hide the new title when it finished.
  if (instructionRoutine_) stopRoutine(instructionRoutine_);
  startPanelShown = true;
  instructionRoutine_ = startRoutine(Instruction(startPlay));
}

Routine UIManager::Instruction(bool startPlay) {
  // Any touch counts, even one on a button.
  while (world().input().touchCount() == 0 && !world().input().getKeyDown(platform::Key::Space))
    co_await waitFrame();
  startPanelShown = false;
  // Play starts on the tap itself, before the fade, while allowTimerToStart is set only after the
  // 0.5 s fade.
  if (startPlay) {
    if (LevelManager* level = LevelManager::Current("the start panel's start")) level->StartLevelPlaying();
  }
  co_await tween(0.5f, [this](float k) {
    if (platform::OpacityGroup* g = infoCanvasGroup.get()) g->setAlpha(1.0f - k);
  });
  allowTimerToStart = true;
  setActive(startPanel, false, "start");
  // The routine clears its own handle at the end, so the next start panel does not try to stop a
  // finished one.
  instructionRoutine_ = {};
}

// Shows a title that needs no tap and goes away by itself; it does not start the level's play.
void UIManager::StartCounterInfoOnly(const std::string& title) {
  if (platform::OpacityGroup* g = infoCanvasGroup.get()) g->setAlpha(1.0f);
  setActive(startPanel, true, "start");
  if (platform::Label* label = infoText.get()) label->setText(title);
  if (instructionRoutine_) stopRoutine(instructionRoutine_);
  instructionRoutine_ = startRoutine(InfoOnly());
}

Routine UIManager::InfoOnly() {
  // With the 0.5 s fade below, the timer is allowed about 3 s after the title appears.
  co_await waitSeconds(2.5f);
  const glm::vec4 white = palette::kWhite;
  // This fades the label's colour, not the group's alpha as Instruction does, so the rest of the
  // panel stays opaque until it is hidden.
  co_await tween(0.5f, [this, white](float k) {
    if (platform::Label* label = infoText.get()) label->setColour(glm::mix(white, glm::vec4(1, 1, 1, 0), k));
  });
  allowTimerToStart = true;
  setActive(startPanel, false, "start");
  // Restored once the panel is hidden; otherwise the next title would be drawn with the
  // transparent colour.
  if (platform::Label* label = infoText.get()) label->setColour(white);
  instructionRoutine_ = {};
}

// ---- panel toggles ----

void UIManager::ChestEnter() {
  DisableLivesPanel();
  setActive(keysPanel, false);
  setActive(settingsHolder, false);
  chestShown = true;
}

// Lets the countdown go on and brings back the settings holder. The lives and keys panels that
// ChestEnter hid are not shown again here.
void UIManager::ChestExit() {
  pausetimer = false;
  setActive(settingsHolder, true);
  chestShown = false;
}

void UIManager::HideSettingsButton() { setActive(settingsHolder, false); }
void UIManager::ShowSettingsButton() { setActive(settingsHolder, true); }

// The flash object runs its own effect and hides itself.
void UIManager::ActivateFlashEffects() { setActive(flashEffect, true); }

void UIManager::ShowDailyRewardReady() {
  if (UIShaker* shaker = prizeShakeEffect.get()) {
    // The flag is set even when the shaker's object is inactive, so the request is kept; the
    // effect is started directly only when the object is active in the hierarchy.
    shaker->startAutomatically = true;
    if (shaker->object().activeInHierarchy()) shaker->StartEffect();
  }
}

void UIManager::DailyRewardNotReady() {
  if (UIShaker* shaker = prizeShakeEffect.get()) {
    shaker->PauseEffect();
    // Takes back the request that ShowDailyRewardReady left on the shaker, in addition to stopping
    // the current shake.
    shaker->startAutomatically = false;
  }
}

void UIManager::OnDailyRewardButtonPressed() {
  play("button");
  setActive(DailyRewardWindow, true, "dailyReward");
  // The window is activated before its menu is prepared. With an empty hook it still opens, and
  // the preparation is skipped without a log entry.
  if (rewardHooks().prepareDailyRewardMenu) rewardHooks().prepareDailyRewardMenu();
}
