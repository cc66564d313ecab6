// The end of a level: the win and lose flows, the leave latch (one way out per level), the fades, the
// videos' returns and the reset between levels.
#include "ui/UIManager.h"

#include <glm/common.hpp>

#include "core/LevelManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"
#include "platform/ui/Selectable.h"
#include "ui/RewardHooks.h"
#include "ui/UIManagerSupport.h"
#include "ui/effects/UIShaker.h"

using hud::game;
using hud::play;
using platform::Routine;
using platform::tween;
using platform::waitSeconds;
namespace palette = platform::palette;

// The guard is repeated here, ahead of winFlow, so that a second win or a win after the loss makes
// no sound either.
void UIManager::ShowWinPanel() {
  if (levelLost || levelWon) return;
  play("win", true);
  winFlow();
}

void UIManager::ShowWinPanelNoSound() {
  if (levelLost || levelWon) return;
  winFlow();
}

// Callers must have checked that the level is still undecided. Setting levelWon and stopping the
// countdown before the routine starts means the level can't be lost while the win screen is still
// on its way.
void UIManager::winFlow() {
  levelWon = true;
  allowTimerToStart = false;
  stopTimerRoutine();
  if (winRoutine_) stopRoutine(winRoutine_);
  winRoutine_ = startRoutine(WinRoutine());
}

// Plays the win screen in steps: the animated text, the level-complete group fading in, the
// wheel's progress, a daily reward if one is ready, and last the next-level button. That button is
// hidden at the start and returns about 2 s after kWinScreenDelay has passed.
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
  co_await tween(0.5f, [complete](float k) {
    if (complete) complete->setAlpha(k);
  });
  setActive(animatedText, false);

  // This count runs across levels, as ResetUICanvas leaves it alone. With levelToShowWheel at 5,
  // the third win moves the wheel's bar from 0.4 to 0.6. A setting of 0 or less gives a full bar
  // and shows the wheel on every win.
  currentLevelsCompleted += 1;
  const float target = levelToShowWheel > 0
                           ? static_cast<float>(currentLevelsCompleted) / static_cast<float>(levelToShowWheel)
                           : 1.0f;
  platform::Slider* wheel = fortuneWheelSlider.get();
  const float start = wheel ? wheel->value() : 0.0f;
  co_await tween(0.5f, [this, start, target](float k) {
    if (platform::Slider* w = fortuneWheelSlider.get()) w->setValue(glm::mix(start, target, k));
  });
  if (currentLevelsCompleted >= levelToShowWheel) {
    // Starts the next round of wins towards the wheel; the bar drops to 0 with it.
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

// Asks for the loss but does not set levelLost itself. If it did, the guard in ShowLoseFlow would
// turn away the level's own call and no lose screen would appear.
void UIManager::OnLoseLevel() {
  if (levelLost || levelWon) return;  // once per level, never after the win
  // The level owns its outcome: its lose() comes back here through ShowLoseFlow.
  if (LevelManager* level = LevelManager::Current("ending the lost level")) {
    level->lose();
  } else {
    ShowLoseFlow();
  }
}

// Performs the loss. levelLost is set before anything else, so later calls stop at the guard and
// the sound and the panel come once.
void UIManager::ShowLoseFlow() {
  if (levelLost || levelWon) return;
  levelLost = true;
  play("lose", true);
  allowTimerToStart = false;
  stopTimerRoutine();
  if (loseRoutine_) stopRoutine(loseRoutine_);
  loseRoutine_ = startRoutine(LoseRoutine());
}

// Brings up the lose panel with no sound, no check of the outcome and no change to levelLost. A
// lose routine already waiting is replaced, so its delay starts again.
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

// Each way out of the level calls this first and goes on only if it returns true. The first caller
// takes the latch; later ones are logged and refused until ResetUICanvas clears leaving_. This is
// what keeps two quick presses from paying or loading twice.
bool UIManager::beginLeaving(const char* how) {
  if (leaving_) {
    platform::log::info(std::string("Already leaving the level: ") + how + " ignored");
    return false;
  }
  leaving_ = true;
  // A level on its way out can no longer be lost by its countdown.
  allowTimerToStart = false;
  stopTimerRoutine();
  // The buttons also stop responding, so the player sees that the choice is made. ResetUICanvas
  // turns them back on.
  for (auto& button : leaveButtons) {
    platform::Object* obj = button.get();
    if (!obj) continue;
    if (auto* s = obj->getComponent<platform::Selectable>()) s->setInteractable(false);
  }
  return true;
}

void UIManager::OnLoadNextLevel() {
  if (!beginLeaving("next level")) return;
  rewardHooks().levelEnded();
  payAndFadeToNextLevel();
}

// Takes no latch of its own: both callers have already been through beginLeaving, and a second
// call to it would be refused.
void UIManager::payAndFadeToNextLevel() {
  AddCoinsAmount(kNextLevelCoins, "next level");
  // The fade-in and the fade-out both set the colour of loadingFade, so the fade-in has to stop
  // first.
  if (fadeInRoutine_) stopRoutine(fadeInRoutine_);
  fadeOutRoutine_ = startRoutine(FadeOutToNextLevel());
}

Routine UIManager::FadeOutToNextLevel() {
  if (platform::Image* fade = loadingFade.get()) fade->object().setActive(true);
  co_await tween(0.5f, [this](float k) { fadeToBlack(k); });
  if (platform::Image* fade = loadingFade.get()) fade->setFillAmount(1.0f);
  // The handle is cleared before loading. Should the load lead to ResetUICanvas, stopLevelRoutines
  // then has no handle to this still running routine.
  fadeOutRoutine_ = {};
  if (GameManager* g = game()) g->LoadNextLevel();
}

// Does nothing once the level is being left. If no video is loaded, or there is no hook to show
// one, the player gets the short notice instead.
void UIManager::offerRewardedVideo(RewardType reward) {
  if (leaving_) return;
  if (rewardHooks().videoLoaded() && rewardHooks().showRewardedVideo) {
    rewardHooks().showRewardedVideo(reward);
  } else {
    ShowNoAdAvailableText();
  }
}

void UIManager::OnShowVideoToDoubleCoins() { offerRewardedVideo(RewardType::doublecoins); }

// The latch comes before the payment, so a repeated return pays nothing. A successful one pays
// twice over: kDoubleCoinsBonus here, then the usual kNextLevelCoins in payAndFadeToNextLevel.
void UIManager::DoubleCoinsRewardReturn() {
  if (!beginLeaving("double coins")) return;
  AddCoinsAmount(kDoubleCoinsBonus, "double coins");
  setActive(doubleCoinsButton, false);
  payAndFadeToNextLevel();
}

void UIManager::OnWatchADToRetryButton() { offerRewardedVideo(RewardType::loseLevel); }

// Moves past the lost level with no coins and no fade.
void UIManager::LoseLevelRewardReturn() {
  if (!beginLeaving("lost level passed")) return;
  if (GameManager* g = game()) g->LoadNextLevel();
}

// The result tells the caller whether this request took the latch; false means another way out was
// already under way.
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

// Both arrows share this path. Unlike OnLoadNextLevel it pays no coins, and it pauses the level so
// that play does not go on behind the fade.
void UIManager::changeLevel(Direction direction) {
  if (!beginLeaving(direction == Direction::Previous ? "previous level" : "next level")) return;
  rewardHooks().levelEnded();
  // A level may have changed gravity; the next one starts with the usual pull.
  if (auto* physics = world().system<platform::PhysicsSystem>()) physics->setGravity({0.0f, -9.81f, 0.0f});
  if (LevelManager* level = LevelManager::Current("pausing for a level change")) level->PauseLevelPlaying();
  if (fadeInRoutine_) stopRoutine(fadeInRoutine_);
  fadeOutRoutine_ = startRoutine(ChangeLevelFade(direction));
}

// Same pattern as FadeOutToNextLevel, with a shorter fade of 0.35 s and the direction deciding
// which level loads.
Routine UIManager::ChangeLevelFade(Direction direction) {
  if (GameManager* g = game()) g->DisableFlyingObjects();
  if (platform::Image* fade = loadingFade.get()) fade->object().setActive(true);
  co_await tween(0.35f, [this](float k) { fadeToBlack(k); });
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
  // A repeated press restarts the notice, so an earlier run can't hide the text in the middle of
  // the new one.
  if (noAdRoutine_) stopRoutine(noAdRoutine_);
  noAdRoutine_ = startRoutine(NoAdNotice());
}

Routine UIManager::NoAdNotice() {
  setActive(noAdText, true, "noVideo");
  co_await tween(0.3f, [this](float k) {
    // Only the height grows from 0, as x stays at 1: the text unfolds from a flat line.
    if (platform::Object* o = noAdText.get()) o->transform().setLocalScale(glm::vec3(1.0f, k, k));
  });
  co_await waitSeconds(0.5f);
  setActive(noAdText, false, "noVideo");
  noAdRoutine_ = {};
}

// ---- the reset between levels ----

void UIManager::stopLevelRoutines() {
  // Works through pointers to the members, so each handle is emptied as well as its routine
  // stopped.
  for (platform::RoutineHandle* h : {&timerRoutine_, &instructionRoutine_, &winRoutine_, &loseRoutine_,
                                     &fadeOutRoutine_, &fadeInRoutine_}) {
    if (*h) stopRoutine(*h);
    *h = {};
  }
  for (platform::RoutineHandle h : heartRoutines_) stopRoutine(h);
  heartRoutines_.clear();
}

// Brings the canvas back to the start of a level. Stopping the old routines has to come first: a
// win or lose routine still waiting would otherwise open its panel over the new level. Wins
// counted towards the wheel are kept.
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
  // Started after stopLevelRoutines, which would otherwise stop this new fade along with the old
  // ones.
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
  // Lifts the freeze that the third key set in GetKeyPos; left on, it would hold the new level's
  // countdown still.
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

  // The main camera is looked up again at each reset and the effects canvas attached to it. With
  // either of them absent, the canvas keeps its current setup.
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
  // Runs fadeToBlack backwards, from black to clear in 0.5 s. The image object stays active for
  // another 1.3 s before it is hidden.
  co_await tween(0.5f, [this](float k) { fadeToBlack(1.0f - k); });
  co_await waitSeconds(1.3f);
  if (platform::Image* f = loadingFade.get()) f->object().setActive(false);
  fadeInRoutine_ = {};
}

// k is how dark the screen is: 0 is clear and 1 is solid black. Both fade-outs pass k rising, and
// FadeIn passes 1 - k.
void UIManager::fadeToBlack(float k) {
  if (platform::Image* fade = loadingFade.get())
    fade->setColour(glm::mix(palette::kClear, glm::vec4(0, 0, 0, 1), k));
}
