/*
 * Runs the bar in two phases: enabling it can start an opening routine and an endless idle swing,
 * and once isStarted is set onUpdate moves the pointer and feeds the level's levelDifficultySpeed.
 * The swing and onUpdate both write the pointer's x, so StopMovingBar must come before isStarted
 * is set.
 */
#include "controls/HoldBar.h"

#include <algorithm>

#include "controls/GaugeMath.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

void HoldBar::onEnable() {
  if (startAutomatically) StartHoldBar();
}

void HoldBar::onDisable() { StopMovingBar(); }

void HoldBar::onStart() {
  levelManager = LevelManager::instance;
  if (!levelManager) LevelManager::Current("HoldBar level link");
}

void HoldBar::StartHoldBar() {
  startRoutine(OpenBar());
  // A second start replaces the swing instead of leaving one nothing can stop.
  StopMovingBar();
  movingPointer = startRoutine(SwingPointer());
}

void HoldBar::StopMovingBar() {
  if (movingPointer) stopRoutine(movingPointer);
  // An empty handle makes a repeated stop harmless.
  movingPointer = {};
}

float HoldBar::frameTime() const { return world().time().deltaTime; }

void HoldBar::setPointerX(float x) { pointer->setLocalPosition({x, pointer->localY()}); }

void HoldBar::onUpdate() {
  if (!isStarted || !pointer) return;
  const float dt = frameTime();
  float x = pointer->localX() + (pressed ? dt * speed : -dt * speed);
  x = std::clamp(x, pointerxRange.x, pointerxRange.y);
  setPointerX(x);
  const glm::vec3 local = pointer->transform().localPosition();
  pointer->transform().setLocalPosition({local.x, local.y, 0.0f});

  // A bar on a screen that outlives its level picks up the next level's controller.
  if (!levelManager) levelManager = LevelManager::instance;
  LevelManager* level = levelManager.get();
  if (!level) return;
  const float half = greenImage ? greenImage->width() * 0.5f : 0.0f;
  // Both bounds are exclusive: a 100-wide green image accepts x between -50 and 50, while no image
  // leaves an empty range, so the value falls.
  const bool inGreen = -half < x && x < half;
  level->levelDifficultySpeed =
      std::clamp(level->levelDifficultySpeed + (inGreen ? kLevelRate : -kLevelRate) * dt, 0.0f, 1.0f);
}

// The opening applies the value before the clock advances, so its first frame shows nothing.
platform::Routine HoldBar::OpenBar() {
  float t = 0.0f;
  while (t <= kOpenTime) {
    // The doubled time reaches full opacity and size at 0.25 s; lerp clamps, so the rest of
    // kOpenTime just holds them.
    if (canvasGroup) canvasGroup->setAlpha(gauge::lerp(0.0f, 1.0f, 2.0f * t));
    if (parentRect) parentRect->transform().setLocalScale(glm::vec3(gauge::lerp(0.0f, 1.0f, 2.0f * t)));
    t += frameTime();
    co_await platform::waitFrame();
  }
  // A long frame can end the loop early, so the final values are set outright.
  if (canvasGroup) canvasGroup->setAlpha(1.0f);
  if (parentRect) parentRect->transform().setLocalScale(glm::vec3(1.0f));
}

// Each leg eases between -60 and 60 in 0.8 s, then rests at the end until the leg's 1 s is over.
// The loop has no exit of its own and ends only when the routine is stopped.
platform::Routine HoldBar::SwingPointer() {
  float from = -kSwingX;
  for (;;) {
    const float to = -from;
    float t = 0.0f;
    while (t <= kSwingLegTime) {
      t += frameTime();
      if (pointer) setPointerX(gauge::smoothStep(from, to, t / kSwingMoveTime));
      co_await platform::waitFrame();
    }
    from = to;
  }
}
