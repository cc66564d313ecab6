/*
 * Watches the walker after it has moved and turns its state changes into bubble phrases. The start
 * phrase waits for the level's first Playing frame, and a wobble counts on its rising edge, so one
 * wobble draws one phrase.
 */
#include "minigames/BalancedLine_LevelManager/SuspectTaunt.h"

#include "minigames/BalancedLine_LevelManager/BalancedLine_LevelManager.h"
#include "minigames/BalancedLine_LevelManager/TightropeWalker.h"

void SuspectTaunt::onLateUpdate() {
  const TightropeWalker& w = *walker;
  const BalancedLine_LevelManager* level = w.level.get();
  if (!started_ && level && level->state() == LevelState::Playing) {
    started_ = true;
    show(startPhrases);
  }
  const bool wobbling = w.wobbling();
  if (wobbling && !wasWobbling_) show(wobblePhrases);
  wasWobbling_ = wobbling;
  if (w.progress() >= 1.0f) {
    if (platform::Object* b = bubble.get()) b->setActive(false);
  }
}

void SuspectTaunt::show(const std::shared_ptr<const TextEffectData>& phrases) {
  if (RandomText* pick = phrase.get()) pick->textEffectData = phrases;
  platform::Object& b = *bubble;
  b.setActive(false);  // shown again: a fresh phrase
  b.setActive(true);
  // Restarting the routine gives the new phrase its full 2.2 seconds instead of what was left of
  // the previous one's time.
  uifx::restart(*this, hide_, HideLater());
}

platform::Routine SuspectTaunt::HideLater() {
  co_await platform::waitSeconds(kShowSeconds);
  if (platform::Object* b = bubble.get()) b->setActive(false);
}
