#pragma once
// The HUD's side of the level flow: totals, level number, lives, the start panel's start call and the
// level's end. Only what the game flow calls is here; the HUD itself is filled in by the HUD work.
#include <string>
#include <utility>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class UIManager : public platform::Component {
  PRECINCT_COMPONENT(UIManager)
 public:
  static platform::Ref<UIManager> instance;
  // The registered UI manager, or null after logging that `what` was skipped for want of one.
  static UIManager* Current(const char* what);

  int moneyValue = 0;
  int coinsValue = 0;
  int levelNumber = 0;
  int lives = 3;
  std::string titleText;
  bool startPanelShown = false;
  bool sliderEnabled = false;
  float sliderValue = 0.0f;
  bool loadingPanelShown = false;
  bool chestShown = false;
  bool levelWon = false;
  bool levelLost = false;

  void onCreate() override;
  void onUpdate() override;  // the first touch dismisses the start panel

  void SetMoneyValueTo(int money, int coins);
  void AddCoinsAmount(int amount);
  void EnableLoadingPanel();
  void ChestEnter();
  void ChestExit();
  // Shows the new level's number with full lives and hands back the (money, coins) totals.
  std::pair<int, int> ResetUICanvas(int level);

  // The two-argument form starts play after the player's first tap, whatever startPlaying says.
  void StartCounterTime(const std::string& title, bool startPlaying);
  void StartCounterTime(const std::string& title);
  void EnableSlider();
  void UpdateSliderVale(float value);
  void IncreaseScoreAndSlider(int score, float value);
  void StartTimer(float seconds);
  void DecreaseLive();
  void AddLive();
  void OnLoseLevel();
  void ShowWinPanel();

 private:
  bool startOnTap_ = false;
};
