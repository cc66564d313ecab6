#include "minigames/BalancedLine_LevelManager/SuspectTaunt.h"

#include "minigames/BalancedLine_LevelManager/TightropeWalker.h"

void SuspectTaunt::onStart() { show(); }

void SuspectTaunt::onLateUpdate() {
  const TightropeWalker& w = *walker;
  const bool wobbling = w.wobbling();
  if (wobbling && !wasWobbling_) show();
  wasWobbling_ = wobbling;
  if (w.progress() >= 1.0f) {
    if (platform::Object* b = bubble.get()) b->setActive(false);
  }
}

void SuspectTaunt::show() {
  platform::Object& b = *bubble;
  b.setActive(false);  // shown again: a fresh phrase
  b.setActive(true);
  uifx::restart(*this, hide_, HideLater());
}

platform::Routine SuspectTaunt::HideLater() {
  co_await platform::waitSeconds(kShowSeconds);
  if (platform::Object* b = bubble.get()) b->setActive(false);
}
