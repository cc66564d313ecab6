#include "ui/UIManager.h"

#include <algorithm>

#include <glm/common.hpp>

#include "core/AudioManagerMain.h"
#include "core/FlyingPickup.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/Wallet.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "rewards/daily/DailyRewardHooks.h"
#include "rewards/daily/DailyRewardsManagerScript.h"
#include "rewards/wheel/WheelRewardHooks.h"
#include "ui/RewardHooks.h"
#include "ui/effects/UIShaker.h"

using platform::Routine;
using platform::waitFrame;
using platform::waitSeconds;
namespace palette = platform::palette;

platform::Ref<UIManager> UIManager::instance;

namespace {

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

glm::vec2 screenPositionOf(const platform::Ref<platform::Image>& image) {
  const platform::Image* img = image.get();
  const platform::RectTransform* rect = img ? img->rectTransform() : nullptr;
  return rect ? rect->screenCenter() : glm::vec2(0.0f);
}

template <class T>
T* slot(std::array<platform::Ref<T>, 3>& slots, int index) {
  return index >= 0 && index < 3 ? slots[static_cast<size_t>(index)].get() : nullptr;
}

void play(const char* sound, bool randomized = false) {
  AudioManagerMain* audio = AudioManagerMain::instance.get();
  if (!audio) return;
  if (randomized) {
    audio->PlayRandomized(sound);
  } else {
    audio->Play(sound);
  }
}

GameManager* game() { return GameManager::instance.get(); }

}  // namespace

UIManager* UIManager::Current(const char* what) {
  UIManager* ui = instance.get();
  if (!ui) platform::log::warning(std::string("No UI manager: ") + what + " skipped");
  return ui;
}

void UIManager::onCreate() {
  if (instance && instance.get() != this) {
    platform::log::warning("Destroyed UI Manager");
    world().destroy(object());
    return;
  }
  instance = this;
  if (!object().parent()) object().markSurviveSceneChange();
  connectRewardHooks();
}

// The reward screens reach the HUD, and the HUD the calendar, through their hook slots; a slot that
// is already filled (a test's stand-in) is left alone.
void UIManager::connectRewardHooks() {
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
  const bool was = obj->activeSelf();
  obj->setActive(on);
  if (panelName && was != on) platform::trace::emit("panel", {{"name", panelName}, {"shown", on}});
}

// ---- counters ----

int UIManager::money() const { return Wallet::instance ? Wallet::instance->money() : 0; }
int UIManager::coins() const { return Wallet::instance ? Wallet::instance->coins() : 0; }

void UIManager::showScore() {
  if (platform::Label* label = scoreText.get()) label->setText(std::to_string(money()));
  platform::trace::emit("money", {{"total", money()}});
}

void UIManager::showCoins() {
  if (platform::Label* label = coinsText.get()) label->setText(std::to_string(coins()));
  platform::trace::emit("coins", {{"total", coins()}});
}

void UIManager::ShowTotals() {
  showScore();
  showCoins();
}

void UIManager::IncreaseScoreValue(int value) {
  if (Wallet* wallet = Wallet::Current("the level's money")) wallet->addMoney(value, "level");
  startRoutine(ScorePulse());
}

void UIManager::IncreaseScoreAndSlider(int scoreV, float sliderV) {
  UpdateSliderValue(sliderV);
  IncreaseScoreValue(scoreV);
}

void UIManager::AddCoinsAmount(int amount, const char* why) {
  if (Wallet* wallet = Wallet::Current("a coin payment")) wallet->add(amount, why);
}

Routine UIManager::ScorePulse() {
  const float d = std::max(scoreAnimateDuration, 1e-4f);
  const glm::vec4 white = palette::kWhite;
  const glm::vec4 green = palette::kLime;
  for (int half = 0; half < 2; ++half) {
    for (float t = 0.0f; t < d;) {
      t += world().time().deltaTime;
      const float k = clamp01(t / d);
      platform::Label* label = scoreText.get();
      if (!label) co_return;
      const float scale = half == 0 ? glm::mix(1.0f, 1.2f, k) : glm::mix(1.2f, 1.0f, k);
      label->transform().setLocalScale(glm::vec3(scale));
      label->setColour(half == 0 ? glm::mix(white, green, k) : glm::mix(green, white, k));
      co_await waitFrame();
    }
  }
  if (platform::Label* label = scoreText.get()) {
    label->transform().setLocalScale(glm::vec3(1.0f));
    label->setColour(white);
  }
}

void UIManager::EnableLoadingPanel() { setActive(loadingPanel, true, "loading"); }

// ---- progress bar ----

void UIManager::EnableSlider() {
  sliderEnabled = true;
  if (platform::Slider* s = slider.get()) s->object().setActive(true);
}

void UIManager::UpdateSliderValue(float value) {
  sliderValue = value;
  if (platform::Slider* s = slider.get()) s->setValue(value);
}

// ---- lives ----

void UIManager::RestoreLives() {
  currentLivesCount = 3;
  for (auto& heart : livesSprites) {
    if (platform::Image* img = heart.get()) img->transform().setLocalScale(glm::vec3(1.0f));
  }
  platform::trace::emit("lives", {{"count", currentLivesCount}});
}

void UIManager::DecreaseLive() {
  if (levelLost || levelWon) return;  // the level is over: no more lives to take
  if (const LevelManager* level = LevelManager::instance.get(); level && level->ended()) return;
  currentLivesCount -= 1;
  platform::trace::emit("lives", {{"count", currentLivesCount}});
  if (currentLivesCount >= 0) {
    if (currentLivesCount == 1 && !flyingHeartShown) {
      flyingHeartShown = true;
      if (GameManager* g = game(); g && g->heartObject) {
        g->heartObject->object().setActive(true);
      } else {
        platform::log::warning("No flying heart in the main scene: heart offer skipped");
      }
    }
    EnableLivesPanel();
    heartRoutines_.push_back(startRoutine(HeartLoss(currentLivesCount)));
    if (currentLivesCount > 0) return;
  }
  OnLoseLevel();
}

Routine UIManager::HeartLoss(int index) {
  co_await waitSeconds(0.25f);
  if (rewardHooks().loseHeartEffect) rewardHooks().loseHeartEffect(screenPositionOf(livesSprites[index]));
  for (float t = 0.0f; t < 0.3f;) {
    t += world().time().deltaTime;
    if (platform::Image* img = slot(livesSprites, index))
      img->transform().setLocalScale(glm::vec3(glm::mix(1.0f, 0.0f, clamp01(t / 0.3f))));
    co_await waitFrame();
  }
  if (platform::Image* img = slot(livesSprites, index)) img->transform().setLocalScale(glm::vec3(0.0f));
}

void UIManager::AddLive() {
  if (platform::Image* img = slot(livesSprites, currentLivesCount))
    img->transform().setLocalScale(glm::vec3(1.0f));
  currentLivesCount = std::min(currentLivesCount + 1, 3);
  if (LevelManager* level = LevelManager::Current("restoring a life")) level->lifeRestored();
  platform::trace::emit("lives", {{"count", currentLivesCount}});
}

void UIManager::EnableLivesPanel() { setActive(livesPanel, true); }
void UIManager::DisableLivesPanel() { setActive(livesPanel, false); }

// ---- keys ----

glm::vec2 UIManager::GetKeyPos(bool addToUI) {
  setActive(keysPanel, true);
  if (addToUI) {
    if (platform::Image* img = slot(keysImages, currentKeyCount)) img->object().setActive(true);
  }
  currentKeyCount += 1;
  platform::trace::emit("keys", {{"count", currentKeyCount}});
  if (currentKeyCount > 2) {
    if (GameManager* g = game()) g->ShowChests();
    pausetimer = true;
    RemoveKeys();
    return glm::vec2(0.0f);
  }
  const glm::vec2 pos = screenPositionOf(keysImages[static_cast<size_t>(currentKeyCount - 1)]);
  if (rewardHooks().addKeyEffect) rewardHooks().addKeyEffect(pos);
  return pos;
}

void UIManager::AddKey() {
  if (currentKeyCount > 1) {
    platform::Image* earlier = slot(keysImages, currentKeyCount - 2);
    if (earlier && !earlier->object().activeSelf()) earlier->object().setActive(true);
  }
  if (platform::Image* img = slot(keysImages, currentKeyCount - 1)) img->object().setActive(true);
}

void UIManager::AddKeys(int value) {
  for (int i = 0; i < value && currentKeyCount < 3; ++i) {
    if (platform::Image* img = slot(keysImages, currentKeyCount)) img->object().setActive(true);
    currentKeyCount += 1;
  }
  if (value > 0) platform::trace::emit("keys", {{"count", currentKeyCount}});
}

void UIManager::RemoveKeys() {
  currentKeyCount = 0;
  for (auto& key : keysImages) {
    if (platform::Image* img = key.get()) img->object().setActive(false);
  }
  platform::trace::emit("keys", {{"count", 0}});
}

// ---- start panel ----

void UIManager::StartCounterTimeThenPlay(const std::string& title) { showStartPanel(title, true); }

void UIManager::StartCounterTime(const std::string& title) { showStartPanel(title, false); }

void UIManager::showStartPanel(const std::string& title, bool startPlay) {
  if (platform::OpacityGroup* g = infoCanvasGroup.get()) g->setAlpha(1.0f);
  setActive(startPanel, true, "start");
  if (platform::Label* label = infoText.get()) label->setText(title);
  titleText = title;
  if (instructionRoutine_) stopRoutine(instructionRoutine_);
  startPanelShown = true;
  instructionRoutine_ = startRoutine(Instruction(startPlay));
}

Routine UIManager::Instruction(bool startPlay) {
  // Any touch counts, even one on a button.
  while (world().input().touchCount() == 0 && !world().input().getKeyDown(platform::Key::Space))
    co_await waitFrame();
  startPanelShown = false;
  if (startPlay) {
    if (LevelManager* level = LevelManager::Current("the start panel's start")) level->StartLevelPlaying();
  }
  for (float t = 0.0f; t < 0.5f;) {
    t += world().time().deltaTime;
    if (platform::OpacityGroup* g = infoCanvasGroup.get())
      g->setAlpha(glm::mix(1.0f, 0.0f, clamp01(2.0f * t)));
    co_await waitFrame();
  }
  allowTimerToStart = true;
  setActive(startPanel, false, "start");
  instructionRoutine_ = {};
}

void UIManager::StartCounterInfoOnly(const std::string& title) {
  if (platform::OpacityGroup* g = infoCanvasGroup.get()) g->setAlpha(1.0f);
  setActive(startPanel, true, "start");
  if (platform::Label* label = infoText.get()) label->setText(title);
  if (instructionRoutine_) stopRoutine(instructionRoutine_);
  instructionRoutine_ = startRoutine(InfoOnly());
}

Routine UIManager::InfoOnly() {
  co_await waitSeconds(2.5f);
  const glm::vec4 white = palette::kWhite;
  for (float t = 0.0f; t < 0.5f;) {
    t += world().time().deltaTime;
    if (platform::Label* label = infoText.get())
      label->setColour(glm::mix(white, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), clamp01(2.0f * t)));
    co_await waitFrame();
  }
  allowTimerToStart = true;
  setActive(startPanel, false, "start");
  if (platform::Label* label = infoText.get()) label->setColour(white);
  instructionRoutine_ = {};
}

// ---- countdown ----

void UIManager::stopTimerRoutine() {
  if (timerRoutine_) stopRoutine(timerRoutine_);
  timerRoutine_ = {};
}

void UIManager::StartTimer(float timeValue) {
  stopTimerRoutine();
  if (!(timeValue > 0.0f))
    platform::log::warning("Countdown of " + std::to_string(timeValue) + " s: it runs out at once");
  if (platform::Slider* bar = timerPanel.get()) {
    bar->object().setActive(true);
    bar->setValue(1.0f);
  }
  if (UIShaker* shaker = timerShaker.get()) shaker->PauseEffect();
  if (platform::Image* fill = timerInnerImage.get()) fill->setColour(palette::kWhite);
  reachedQuarter = false;
  allowTimerToStart = true;
  platform::trace::emit("timer_started", {{"seconds", timeValue}});
  timerRoutine_ = startRoutine(Countdown(timeValue));
}

Routine UIManager::Countdown(float timeValue) {
  float remaining = timeValue;
  while (!allowTimerToStart) co_await waitFrame();
  while (remaining > 0.0f && allowTimerToStart) {
    // A frozen countdown ends as soon as it is no longer allowed, so it cannot lose a later level.
    while (pausetimer && allowTimerToStart) co_await waitFrame();
    if (!allowTimerToStart) break;
    remaining -= world().time().deltaTime;
    const float fraction = std::max(remaining, 0.0f) / timeValue;
    if (!reachedQuarter && remaining / timeValue < kDangerFraction) {
      reachedQuarter = true;
      if (UIShaker* shaker = timerShaker.get()) shaker->StartEffect();
      if (platform::Image* fill = timerInnerImage.get()) fill->setColour(palette::kRed);
    }
    if (platform::Slider* bar = timerPanel.get()) bar->setValue(fraction);
    co_await waitFrame();
  }
  timerRoutine_ = {};
  if (allowTimerToStart) {
    platform::trace::emit("timer_expired");
    OnLoseLevel();
  }
}

void UIManager::StopTimer() {
  allowTimerToStart = false;
  stopTimerRoutine();
}

// ---- panel toggles ----

void UIManager::ChestEnter() {
  DisableLivesPanel();
  setActive(keysPanel, false);
  setActive(settingsHolder, false);
  chestShown = true;
}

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
    shaker->startAutomatically = true;
    if (shaker->object().activeInHierarchy()) shaker->StartEffect();
  }
}

void UIManager::DailyRewardNotReady() {
  if (UIShaker* shaker = prizeShakeEffect.get()) {
    shaker->PauseEffect();
    shaker->startAutomatically = false;
  }
}

void UIManager::OnDailyRewardButtonPressed() {
  play("button");
  setActive(DailyRewardWindow, true, "dailyReward");
  if (rewardHooks().prepareDailyRewardMenu) rewardHooks().prepareDailyRewardMenu();
}

// ---- end of a level ----

void UIManager::ShowWinPanel() {
  if (levelLost || levelWon) return;
  play("win", true);
  winFlow();
}

void UIManager::ShowWinPanelNoSound() {
  if (levelLost || levelWon) return;
  winFlow();
}

void UIManager::winFlow() {
  levelWon = true;
  allowTimerToStart = false;
  stopTimerRoutine();
  if (winRoutine_) stopRoutine(winRoutine_);
  winRoutine_ = startRoutine(WinRoutine());
}

Routine UIManager::WinRoutine() {
  setActive(nextLevelButton, false);
  setActive(winPanelParent, true, "win");
  setActive(animatedText, true);
  platform::trace::emit("win_shown");
  if (GameManager* g = game()) g->DisableFlyingObjects();
  co_await waitSeconds(kWinScreenDelay);

  platform::OpacityGroup* complete = levelCompleteCanvas.get();
  if (complete) complete->object().setActive(true);
  setActive(doubleCoinsButton, true);
  for (float t = 0.0f; t < 0.5f;) {
    t += world().time().deltaTime;
    if (complete) complete->setAlpha(glm::mix(0.0f, 1.0f, clamp01(2.0f * t)));
    co_await waitFrame();
  }
  if (complete) complete->setAlpha(1.0f);
  setActive(animatedText, false);

  currentLevelsCompleted += 1;
  const float target = levelToShowWheel > 0
                           ? static_cast<float>(currentLevelsCompleted) / static_cast<float>(levelToShowWheel)
                           : 1.0f;
  platform::Slider* wheel = fortuneWheelSlider.get();
  const float start = wheel ? wheel->value() : 0.0f;
  for (float t = 0.0f; t < 0.5f;) {
    t += world().time().deltaTime;
    if (platform::Slider* w = fortuneWheelSlider.get())
      w->setValue(glm::mix(start, target, clamp01(2.0f * t)));
    co_await waitFrame();
  }
  if (currentLevelsCompleted >= levelToShowWheel) {
    currentLevelsCompleted = 0;
    if (GameManager* g = game()) g->ShowFortuneWheel();
    if (platform::Slider* w = fortuneWheelSlider.get()) w->setValue(0.0f);
  }
  if (rewardHooks().dailyRewardReady && rewardHooks().dailyRewardReady()) {
    setActive(DailyRewardWindow, true, "dailyReward");
    if (rewardHooks().prepareDailyRewardMenu) rewardHooks().prepareDailyRewardMenu();
  }
  co_await waitSeconds(1.0f);
  setActive(nextLevelButton, true, "nextLevel");
  winRoutine_ = {};
}

void UIManager::OnLoseLevel() {
  if (levelLost || levelWon) return;  // once per level, never after the win
  // The level owns its outcome: its lose() comes back here through ShowLoseFlow.
  if (LevelManager* level = LevelManager::Current("ending the lost level")) {
    level->lose();
  } else {
    ShowLoseFlow();
  }
}

void UIManager::ShowLoseFlow() {
  if (levelLost || levelWon) return;
  levelLost = true;
  play("lose", true);
  allowTimerToStart = false;
  stopTimerRoutine();
  if (loseRoutine_) stopRoutine(loseRoutine_);
  loseRoutine_ = startRoutine(LoseRoutine());
}

void UIManager::ShowLosePanel() {
  allowTimerToStart = false;
  stopTimerRoutine();
  if (loseRoutine_) stopRoutine(loseRoutine_);
  loseRoutine_ = startRoutine(LoseRoutine());
}

Routine UIManager::LoseRoutine() {
  if (GameManager* g = game()) g->DisableFlyingObjects();
  co_await waitSeconds(kLoseScreenDelay);
  setActive(losePanel, true, "lose");
  platform::trace::emit("lose_shown");
  loseRoutine_ = {};
}

bool UIManager::beginLeaving(const char* how) {
  if (leaving_) {
    platform::log::info(std::string("Already leaving the level: ") + how + " ignored");
    return false;
  }
  leaving_ = true;
  // A level on its way out can no longer be lost by its countdown.
  allowTimerToStart = false;
  stopTimerRoutine();
  for (auto& button : leaveButtons) {
    platform::Object* obj = button.get();
    if (!obj) continue;
    if (auto* s = obj->getComponent<platform::Selectable>()) s->setInteractable(false);
  }
  return true;
}

void UIManager::OnLoadNextLevel() {
  if (!beginLeaving("next level")) return;
  payAndFadeToNextLevel();
}

void UIManager::payAndFadeToNextLevel() {
  AddCoinsAmount(kNextLevelCoins, "next level");
  if (fadeInRoutine_) stopRoutine(fadeInRoutine_);
  fadeOutRoutine_ = startRoutine(FadeOutToNextLevel());
}

Routine UIManager::FadeOutToNextLevel() {
  if (platform::Image* fade = loadingFade.get()) fade->object().setActive(true);
  for (float t = 0.0f; t < 0.5f;) {
    t += world().time().deltaTime;
    if (platform::Image* fade = loadingFade.get())
      fade->setColour(glm::mix(palette::kClear, glm::vec4(0, 0, 0, 1), clamp01(2.0f * t)));
    co_await waitFrame();
  }
  if (platform::Image* fade = loadingFade.get()) fade->setFillAmount(1.0f);
  fadeOutRoutine_ = {};
  if (GameManager* g = game()) g->LoadNextLevel();
}

void UIManager::OnShowVideoToDoubleCoins() {
  if (leaving_) return;
  if (rewardHooks().videoLoaded() && rewardHooks().showRewardedVideo) {
    rewardHooks().showRewardedVideo(RewardType::doublecoins);
  } else {
    ShowNoAdAvailableText();
  }
}

void UIManager::DoubleCoinsRewardReturn() {
  if (!beginLeaving("double coins")) return;
  AddCoinsAmount(kDoubleCoinsBonus, "double coins");
  setActive(doubleCoinsButton, false);
  payAndFadeToNextLevel();
}

void UIManager::OnWatchADToRetryButton() {
  if (leaving_) return;
  if (rewardHooks().videoLoaded() && rewardHooks().showRewardedVideo) {
    rewardHooks().showRewardedVideo(RewardType::loseLevel);
  } else {
    ShowNoAdAvailableText();
  }
}

void UIManager::LoseLevelRewardReturn() {
  if (!beginLeaving("lost level passed")) return;
  if (GameManager* g = game()) g->LoadNextLevel();
}

bool UIManager::RequestReplay(const char* how) {
  if (!beginLeaving(how)) return false;
  if (GameManager* g = game()) g->ReloadCurrentLevel();
  return true;
}

void UIManager::OnReloadSceneButton() { RequestReplay("replay"); }

void UIManager::OnGoToNextLevelButton() {
  if (!beginLeaving("go to next level")) return;
  if (GameManager* g = game()) g->LoadNextLevel();
}

void UIManager::OnLeftChangeLevelButtonPressed() { changeLevel(Direction::Previous); }
void UIManager::OnRightChangeLevelButtonPressed() { changeLevel(Direction::Next); }

void UIManager::changeLevel(Direction direction) {
  if (!beginLeaving(direction == Direction::Previous ? "previous level" : "next level")) return;
  // A level may have changed gravity; the next one starts with the usual pull.
  if (auto* physics = world().system<platform::PhysicsSystem>()) physics->setGravity({0.0f, -9.81f, 0.0f});
  if (LevelManager* level = LevelManager::Current("pausing for a level change")) level->PauseLevelPlaying();
  if (fadeInRoutine_) stopRoutine(fadeInRoutine_);
  fadeOutRoutine_ = startRoutine(ChangeLevelFade(direction));
}

Routine UIManager::ChangeLevelFade(Direction direction) {
  if (GameManager* g = game()) g->DisableFlyingObjects();
  if (platform::Image* fade = loadingFade.get()) fade->object().setActive(true);
  for (float t = 0.0f; t < 0.35f;) {
    t += world().time().deltaTime;
    if (platform::Image* fade = loadingFade.get())
      fade->setColour(glm::mix(palette::kClear, glm::vec4(0, 0, 0, 1), clamp01(t / 0.35f)));
    co_await waitFrame();
  }
  if (platform::Image* fade = loadingFade.get()) fade->setFillAmount(1.0f);
  fadeOutRoutine_ = {};
  if (GameManager* g = game()) {
    if (direction == Direction::Previous) {
      g->LoadPreviousLevel();
    } else {
      g->LoadNextLevel();
    }
  }
}

void UIManager::FortuneWheelDoubleCoinCallBack() { AddCoinsAmount(fortuneCollectedPrize, "wheel doubled"); }

void UIManager::ShowNoAdAvailableText() {
  if (noAdRoutine_) stopRoutine(noAdRoutine_);
  noAdRoutine_ = startRoutine(NoAdNotice());
}

Routine UIManager::NoAdNotice() {
  setActive(noAdText, true, "noVideo");
  for (float t = 0.0f; t < 0.3f;) {
    t += world().time().deltaTime;
    if (platform::Object* o = noAdText.get())
      o->transform().setLocalScale(glm::mix(glm::vec3(1, 0, 0), glm::vec3(1.0f), clamp01(t / 0.3f)));
    co_await waitFrame();
  }
  co_await waitSeconds(0.5f);
  setActive(noAdText, false, "noVideo");
  noAdRoutine_ = {};
}

// ---- reset between levels ----

void UIManager::stopLevelRoutines() {
  for (platform::RoutineHandle* h : {&timerRoutine_, &instructionRoutine_, &winRoutine_, &loseRoutine_,
                                     &fadeOutRoutine_, &fadeInRoutine_}) {
    if (*h) stopRoutine(*h);
    *h = {};
  }
  for (platform::RoutineHandle h : heartRoutines_) stopRoutine(h);
  heartRoutines_.clear();
}

void UIManager::ResetUICanvas(int level) {
  // The old level's routines must not act on this one.
  stopLevelRoutines();
  levelWon = false;
  leaving_ = false;
  for (auto& button : leaveButtons) {
    platform::Object* obj = button.get();
    if (!obj) continue;
    if (auto* s = obj->getComponent<platform::Selectable>()) s->setInteractable(true);
  }
  fadeInRoutine_ = startRoutine(FadeIn());

  levelNumber = level;
  if (platform::Label* label = levelNumberText.get()) label->setText(std::to_string(level));
  if (platform::Label* label = levelNumberTextNext.get()) label->setText(std::to_string(level + 1));

  UpdateSliderValue(0.0f);
  sliderEnabled = false;
  if (platform::Slider* s = slider.get()) s->object().setActive(false);
  if (platform::Slider* bar = timerPanel.get()) bar->object().setActive(false);
  if (UIShaker* shaker = timerShaker.get()) shaker->PauseEffect();
  if (platform::Image* fill = timerInnerImage.get()) fill->setColour(palette::kWhite);
  reachedQuarter = false;
  allowTimerToStart = false;
  pausetimer = false;

  setActive(winPanelParent, false, "win");
  if (platform::OpacityGroup* complete = levelCompleteCanvas.get()) complete->object().setActive(false);
  setActive(losePanel, false, "lose");
  // A start panel left waiting by the old level would never close now that its routine is gone.
  setActive(startPanel, false, "start");
  startPanelShown = false;

  RestoreLives();
  setActive(loadingPanel, false, "loading");
  levelLost = false;
  flyingHeartShown = false;
  showCoins();

  platform::Canvas* effects = visualEffects.get();
  if (platform::Object* camera = world().findMainCamera(); effects && camera) {
    effects->setMode(platform::CanvasMode::CameraAttached);
    effects->setCamera(camera);
    effects->setPlaneDistance(0.1f);
  }
}

Routine UIManager::FadeIn() {
  platform::Image* fade = loadingFade.get();
  if (fade && !fade->object().activeSelf()) co_return;  // nothing covers the screen
  for (float t = 0.0f; t < 0.5f;) {
    t += world().time().deltaTime;
    if (platform::Image* f = loadingFade.get())
      f->setColour(glm::mix(glm::vec4(0, 0, 0, 1), palette::kClear, clamp01(2.0f * t)));
    co_await waitFrame();
  }
  co_await waitSeconds(1.3f);
  if (platform::Image* f = loadingFade.get()) f->object().setActive(false);
  fadeInRoutine_ = {};
}
