#include "ui/UIManager.h"

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

platform::Ref<UIManager> UIManager::instance;

UIManager* UIManager::Current(const char* what) {
  UIManager* ui = instance.get();
  if (!ui) platform::log::warning(std::string("No UI manager: ") + what + " skipped");
  return ui;
}

void UIManager::onCreate() {
  if (instance && instance.get() != this) {
    world().destroy(object());
    return;
  }
  instance = this;
  if (!object().parent()) object().markSurviveSceneChange();
}

void UIManager::onUpdate() {
  if (!startOnTap_ || !world().input().pointerDown()) return;
  startOnTap_ = false;
  startPanelShown = false;
  if (LevelManager* level = LevelManager::Current("the start panel's start")) level->StartLevelPlaying();
}

void UIManager::SetMoneyValueTo(int money, int coins) {
  moneyValue = money;
  coinsValue = coins;
}

void UIManager::AddCoinsAmount(int amount) { coinsValue += amount; }

void UIManager::EnableLoadingPanel() { loadingPanelShown = true; }

void UIManager::ChestEnter() { chestShown = true; }

void UIManager::ChestExit() { chestShown = false; }

std::pair<int, int> UIManager::ResetUICanvas(int level) {
  cancelInvoke("LevelTimer");
  loadingPanelShown = false;
  levelNumber = level;
  lives = 3;
  sliderEnabled = false;
  sliderValue = 0.0f;
  startPanelShown = false;
  startOnTap_ = false;
  levelWon = false;
  levelLost = false;
  return {moneyValue, coinsValue};
}

void UIManager::StartCounterTime(const std::string& title, bool startPlaying) {
  (void)startPlaying;
  StartCounterTime(title);
  startOnTap_ = true;
}

void UIManager::StartCounterTime(const std::string& title) {
  titleText = title;
  startPanelShown = true;
}

void UIManager::EnableSlider() { sliderEnabled = true; }

void UIManager::UpdateSliderVale(float value) { sliderValue = value; }

void UIManager::IncreaseScoreAndSlider(int score, float value) {
  moneyValue += score;
  sliderValue = value;
}

void UIManager::StartTimer(float seconds) {
  invoke("LevelTimer", seconds, [this] {
    if (!levelWon && !levelLost) OnLoseLevel();
  });
}

void UIManager::DecreaseLive() {
  if (levelWon || levelLost) return;
  lives -= 1;
  if (lives <= 0) OnLoseLevel();
}

void UIManager::AddLive() {
  lives += 1;
  if (LevelManager* level = LevelManager::Current("restoring a life")) level->currentLosses -= 1;
}

void UIManager::OnLoseLevel() {
  if (levelWon || levelLost) return;
  levelLost = true;
  cancelInvoke("LevelTimer");
  if (LevelManager* level = LevelManager::Current("ending the lost level")) level->isPlaying = false;
  if (GameManager* game = GameManager::instance.get()) game->DisableFlyingObjects();
}

void UIManager::ShowWinPanel() {
  if (levelWon || levelLost) return;
  levelWon = true;
  cancelInvoke("LevelTimer");
  if (GameManager* game = GameManager::instance.get()) game->DisableFlyingObjects();
}
