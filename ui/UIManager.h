#pragma once
// The heads-up display and every panel over the levels: counters, level number, lives, keys, start
// panel, progress bar and countdown, and the end of each level (win, loss, video choices, fades, the
// reset between levels). Lives in the main scene; the screens are built by buildHud.
#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Slider.h"

class UIShaker;
enum class RewardType;

class UIManager : public platform::Component {
  PRECINCT_COMPONENT(UIManager)
 public:
  UIManager() = default;
  UIManager(const UIManager&) = delete;

  static platform::Ref<UIManager> instance;
  // The registered UI manager, or null after logging that `what` was skipped for want of one.
  static UIManager* Current(const char* what);

  static constexpr int kNextLevelCoins = 20;
  static constexpr int kDoubleCoinsBonus = 40;
  static constexpr float kWinScreenDelay = 1.75f;
  static constexpr float kLoseScreenDelay = 1.0f;
  static constexpr float kDangerFraction = 0.33f;

  // Counters.
  platform::Ref<platform::Label> scoreText;
  platform::Ref<platform::Label> coinsText;
  float scoreAnimateDuration = 0.2f;
  platform::Ref<platform::Label> levelNumberText;
  platform::Ref<platform::Label> levelNumberTextNext;
  // Keys.
  platform::Ref<platform::Object> keysPanel;
  std::array<platform::Ref<platform::Image>, 3> keysImages;
  int currentKeyCount = 0;
  // Lives.
  platform::Ref<platform::Object> livesPanel;
  std::array<platform::Ref<platform::Image>, 3> livesSprites;
  // Screens.
  platform::Ref<platform::Object> loadingPanel;
  platform::Ref<platform::Object> winPanelParent;
  platform::Ref<platform::Object> animatedText;
  platform::Ref<platform::OpacityGroup> levelCompleteCanvas;
  platform::Ref<platform::Object> doubleCoinsButton;
  platform::Ref<platform::Object> nextLevelButton;
  platform::Ref<platform::Image> loadingFade;
  platform::Ref<platform::Slider> fortuneWheelSlider;
  int levelToShowWheel = 5;
  int fortuneCollectedPrize = 0;
  int currentLevelsCompleted = 0;
  platform::Ref<platform::Object> DailyRewardWindow;
  platform::Ref<UIShaker> prizeShakeEffect;
  // Start panel.
  platform::Ref<platform::OpacityGroup> infoCanvasGroup;
  platform::Ref<platform::Label> infoText;
  platform::Ref<platform::Object> startPanel;
  // Countdown and progress.
  platform::Ref<platform::Slider> timerPanel;
  platform::Ref<UIShaker> timerShaker;
  platform::Ref<platform::Image> timerInnerImage;
  bool reachedQuarter = false;
  platform::Ref<platform::Slider> slider;
  platform::Ref<platform::Object> winParticles;
  platform::Ref<platform::Object> losePanel;
  platform::Ref<platform::Object> settingsHolder;
  platform::Ref<platform::Object> noAdText;
  platform::Ref<platform::Object> flashEffect;
  platform::Ref<platform::Canvas> visualEffects;
  // Buttons that leave the level; made non-interactable by the first leave of a level.
  std::vector<platform::Ref<platform::Object>> leaveButtons;

  bool levelLost = false;
  int currentLivesCount = 3;  // full before the first reset too, so a level built alone has its lives
  bool allowTimerToStart = false;
  bool pausetimer = false;
  bool flyingHeartShown = false;

  bool levelWon = false;  // the win flow of this level has begun

  // Read by the game-flow and level tests and tools. Money and coins live in the Wallet.
  int money() const;
  int coins() const;
  int& lives = currentLivesCount;
  int levelNumber = 0;
  std::string titleText;  // the start panel's last title
  bool chestShown = false;
  bool startPanelShown = false;  // the start panel waits for the player's tap
  bool sliderEnabled = false;
  float sliderValue = 0.0f;  // the progress bar's value

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  // Counters: the wallet's totals, shown as they change.
  void ShowTotals();
  void IncreaseScoreValue(int value);
  void IncreaseScoreAndSlider(int scoreV, float sliderV);
  void AddCoinsAmount(int amount, const char* why = "level");
  void EnableLoadingPanel();
  // Progress bar.
  void EnableSlider();
  void UpdateSliderValue(float value);
  // Lives.
  void RestoreLives();
  void DecreaseLive();
  void AddLive();
  void EnableLivesPanel();
  void DisableLivesPanel();
  // Keys.
  glm::vec2 GetKeyPos(bool addToUI);
  void AddKey();
  void AddKeys(int value);
  void RemoveKeys();
  // Start panel: the title waits for the first tap; ThenPlay starts the level's play on that tap, the
  // plain form leaves the start to the level.
  void StartCounterTimeThenPlay(const std::string& title);
  void StartCounterTime(const std::string& title);
  void StartCounterInfoOnly(const std::string& title);
  // Countdown.
  void StartTimer(float timeValue);
  void StopTimer();
  void PauseTimer() { pausetimer = true; }
  void ResumeTimer() { pausetimer = false; }
  bool timerRunning() const { return static_cast<bool>(timerRoutine_); }
  // Panels.
  void ChestEnter();
  void ChestExit();
  void HideSettingsButton();
  void ShowSettingsButton();
  void ActivateFlashEffects();
  void ShowDailyRewardReady();
  void DailyRewardNotReady();
  void OnDailyRewardButtonPressed();

  // End of a level.
  void ShowWinPanel();
  void ShowWinPanelNoSound();
  // The level is lost (the last life, the countdown, a level that loses at once): through the level's
  // lose() when one is loaded, which runs the UI's part, ShowLoseFlow.
  void OnLoseLevel();
  void ShowLoseFlow();
  void ShowLosePanel();
  void OnLoadNextLevel();
  void OnShowVideoToDoubleCoins();
  void DoubleCoinsRewardReturn();
  void OnWatchADToRetryButton();
  // What the ad service calls on a loseLevel reward: passes the lost level once.
  void LoseLevelRewardReturn();
  void OnReloadSceneButton();
  void OnGoToNextLevelButton();
  void OnLeftChangeLevelButtonPressed();
  void OnRightChangeLevelButtonPressed();
  void FortuneWheelDoubleCoinCallBack();
  void ShowNoAdAvailableText();
  // Per-level reset after a load.
  void ResetUICanvas(int level);

  // A replay asked for by a panel of this level (second chance, settings); false once the level is left.
  bool RequestReplay(const char* how);
  bool leavingLevel() const { return leaving_; }
  bool winFlowStarted() const { return levelWon; }

 private:
  enum class Direction { Previous, Next };
  void connectRewardHooks();
  // Sets the one latch per level; false when the level is already being left.
  bool beginLeaving(const char* how);
  void showScore();
  void showCoins();
  void setActive(const platform::Ref<platform::Object>& o, bool on, const char* panelName = nullptr);
  void winFlow();
  void showStartPanel(const std::string& title, bool startPlay);
  void payAndFadeToNextLevel();
  // The rewarded video for `reward` when one is loaded, else the no-video notice; nothing once leaving.
  void offerRewardedVideo(RewardType reward);
  void changeLevel(Direction direction);
  void stopTimerRoutine();
  void stopLevelRoutines();
  void fadeToBlack(float k);  // the loading fade, clear at 0, black at 1

  platform::Routine ScorePulse();
  platform::Routine HeartLoss(int index);
  platform::Routine Instruction(bool startPlay);
  platform::Routine InfoOnly();
  platform::Routine Countdown(float timeValue);
  platform::Routine WinRoutine();
  platform::Routine LoseRoutine();
  platform::Routine FadeOutToNextLevel();
  platform::Routine ChangeLevelFade(Direction direction);
  platform::Routine FadeIn();
  platform::Routine NoAdNotice();

  bool leaving_ = false;
  platform::RoutineHandle timerRoutine_, instructionRoutine_, winRoutine_, loseRoutine_, fadeOutRoutine_,
      fadeInRoutine_, noAdRoutine_;
  std::vector<platform::RoutineHandle> heartRoutines_;
};
