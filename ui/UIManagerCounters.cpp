// The HUD counters: money and coins (the wallet's totals), the progress bar, lives, keys.
#include "ui/UIManager.h"

#include <glm/common.hpp>

#include "core/LevelManager.h"
#include "core/Wallet.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"
#include "ui/RewardHooks.h"
#include "ui/UIManagerSupport.h"

using hud::game;
using hud::screenPositionOf;
using hud::slot;
using platform::Routine;
using platform::tween;
using platform::waitSeconds;
namespace palette = platform::palette;

// ---- counters ----

int UIManager::money() const { return Wallet::instance ? Wallet::instance->money() : 0; }
// Reads 0 while there is no wallet, as money() does.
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

// The label's number is not rewritten here: showScore does that from the wallet's total. Without a
// wallet nothing is added, but the pulse still plays.
void UIManager::IncreaseScoreValue(int value) {
  if (Wallet* wallet = Wallet::Current("the level's money")) wallet->addMoney(value, "level");
  startRoutine(ScorePulse());
}

// The two arguments work differently: scoreV is added to the money, while sliderV replaces the
// bar's value. Passing 10 and 0.6 adds 10 and puts the bar at 0.6.
void UIManager::IncreaseScoreAndSlider(int scoreV, float sliderV) {
  UpdateSliderValue(sliderV);
  IncreaseScoreValue(scoreV);
}

void UIManager::AddCoinsAmount(int amount, const char* why) {
  if (Wallet* wallet = Wallet::Current("a coin payment")) wallet->add(amount, why);
}

Routine UIManager::ScorePulse() {
  // The floor keeps the tween's length above zero when the duration is set to 0 or less.
  const float d = std::max(scoreAnimateDuration, 1e-4f);
  const glm::vec4 white = palette::kWhite;
  const glm::vec4 green = palette::kLime;
  // Up to 1.2 and green, then back to 1 and white, each half over the pulse's duration.
  for (const bool up : {true, false}) {
    co_await tween(d, [this, up, white, green](float k) {
      platform::Label* label = scoreText.get();
      if (!label) return;
      // The way back runs the same blend in reverse: a quarter into the second half, k is 0.25, u
      // is 0.75 and the scale is 1.15.
      const float u = up ? k : 1.0f - k;
      label->transform().setLocalScale(glm::vec3(glm::mix(1.0f, 1.2f, u)));
      label->setColour(glm::mix(white, green, u));
    });
  }
}

void UIManager::EnableLoadingPanel() { setActive(loadingPanel, true, "loading"); }

// ---- progress bar ----

void UIManager::EnableSlider() {
  sliderEnabled = true;
  if (platform::Slider* s = slider.get()) s->object().setActive(true);
}

// The value is kept in sliderValue even when there is no slider to show it.
void UIManager::UpdateSliderValue(float value) {
  sliderValue = value;
  if (platform::Slider* s = slider.get()) s->setValue(value);
}

// ---- lives ----

void UIManager::RestoreLives() {
  currentLivesCount = 3;
  for (auto& heart : livesSprites) {
    // HeartLoss hides a heart by shrinking it to scale 0, so full size is what brings it back.
    if (platform::Image* img = heart.get()) img->transform().setLocalScale(glm::vec3(1.0f));
  }
  platform::trace::emit("lives", {{"count", currentLivesCount}});
}

// Takes one life and, at zero, the level. From 3 lives the count goes to 2 and heart 2 shrinks; at
// 1 the flying heart is offered; at 0 the last heart shrinks and the code runs on to OnLoseLevel.
void UIManager::DecreaseLive() {
  if (levelLost || levelWon) return;  // the level is over: no more lives to take
  if (const LevelManager* level = LevelManager::instance.get(); level && level->ended()) return;
  currentLivesCount -= 1;
  platform::trace::emit("lives", {{"count", currentLivesCount}});
  if (currentLivesCount >= 0) {
    if (currentLivesCount == 1 && !flyingHeartShown) {
      // Set before the heart is looked up, so the offer, or the warning in its place, comes once
      // per level. ResetUICanvas clears it.
      flyingHeartShown = true;
      if (GameManager* g = game(); g && g->heartObject) {
        g->heartObject->object().setActive(true);
      } else {
        platform::log::warning("No flying heart in the main scene: heart offer skipped");
      }
    }
    EnableLivesPanel();
    // The handle is kept so that stopLevelRoutines can end a shrink still running when the next
    // level resets the hearts.
    heartRoutines_.push_back(startRoutine(HeartLoss(currentLivesCount)));
    if (currentLivesCount > 0) return;
  }
  OnLoseLevel();
}

// The index is the count after the loss, which is also the slot of the heart just lost.
// DecreaseLive starts this only for counts of 0 or more, and RestoreLives and AddLive cap the
// count at 3, so the index stays within 0 to 2.
Routine UIManager::HeartLoss(int index) {
  co_await waitSeconds(0.25f);
  if (rewardHooks().loseHeartEffect) rewardHooks().loseHeartEffect(screenPositionOf(livesSprites[index]));
  co_await tween(0.3f, [this, index](float k) {
    if (platform::Image* img = slot(livesSprites, index)) img->transform().setLocalScale(glm::vec3(1.0f - k));
  });
}

void UIManager::AddLive() {
  // Must come before the count rises, because the old count is the slot of the first missing
  // heart: with 1 life, slot 1 grows back and the count becomes 2. At 3 lives slot() gives null
  // and the cap below holds the count.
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
  // With addToUI the key's image lights up at once; otherwise it stays as it is until a call such
  // as AddKey shows it.
  if (addToUI) {
    if (platform::Image* img = slot(keysImages, currentKeyCount)) img->object().setActive(true);
  }
  currentKeyCount += 1;
  platform::trace::emit("keys", {{"count", currentKeyCount}});
  // The third key is spent at once: the chests open, the countdown freezes and the key count
  // returns to 0. The caller then gets (0, 0), not the place of a key image.
  if (currentKeyCount > 2) {
    if (GameManager* g = game()) g->ShowChests();
    pausetimer = true;
    RemoveKeys();
    return glm::vec2(0.0f);
  }
  // The count has already risen, so the new key's slot is one below it: the first key gives slot
  // 0.
  const glm::vec2 pos = screenPositionOf(keysImages[static_cast<size_t>(currentKeyCount - 1)]);
  if (rewardHooks().addKeyEffect) rewardHooks().addKeyEffect(pos);
  return pos;
}

// Shows the image of a key that GetKeyPos has already counted, and leaves the count alone. With 2
// keys it lights slot 1, and slot 0 too if that is still hidden. After the third key the count is
// 0, the slot is -1 and nothing lights.
void UIManager::AddKey() {
  if (currentKeyCount > 1) {
    platform::Image* earlier = slot(keysImages, currentKeyCount - 2);
    if (earlier && !earlier->object().activeSelf()) earlier->object().setActive(true);
  }
  if (platform::Image* img = slot(keysImages, currentKeyCount - 1)) img->object().setActive(true);
}

// Stops at three keys and does not open the chests itself. With 1 key held, a value of 5 lights
// slots 1 and 2 and leaves the count at 3.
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
