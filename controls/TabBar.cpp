#include "controls/TabBar.h"

#include "controls/GaugeMath.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

void TabBar::onEnable() {
  if (randomPads) shufflePads();
  startRoutine(OpenBar());
}

// Every enable reopens from scratch, so nothing half-done may keep running.
void TabBar::onDisable() {
  stopAllRoutines();
  movingPointer = {};
}

bool TabBar::OnPointerClicked() {
  if (pointer && greenImage) {
    const float x = pointer->localX();
    const float centre = greenImage->localX();
    const float half = greenImage->width() * 0.5f;
    if (centre - half < x && x < centre + half) {
      stopSweep();
      return true;
    }
  }
  startRoutine(CloseAndReopen());
  return false;
}

void TabBar::HideBar() {
  if (canvasGroup) canvasGroup->setAlpha(0.0f);
}

void TabBar::ShowBar() {
  if (canvasGroup) canvasGroup->setAlpha(1.0f);
}

float TabBar::frameTime() const { return world().time().deltaTime; }

void TabBar::setLook(float amount) {
  if (canvasGroup) canvasGroup->setAlpha(amount);
  if (parentRect) parentRect->transform().setLocalScale(glm::vec3(amount));
}

// Two animations may overlap (a miss while reopening); the last to finish owns the one sweep.
void TabBar::beginSweep() {
  stopSweep();
  movingPointer = startRoutine(Sweep());
}

void TabBar::stopSweep() {
  if (movingPointer) stopRoutine(movingPointer);
  movingPointer = {};
}

void TabBar::shufflePads() {
  const int count = static_cast<int>(pads.size());
  platform::Random& random = world().random();
  for (int i = 0; i < count; ++i) {
    const int j = random.range(0, count);
    platform::RectTransform* a = pads[static_cast<size_t>(i)].get();
    platform::RectTransform* b = pads[static_cast<size_t>(j)].get();
    if (!a || !b) continue;
    platform::Transform& ta = a->transform();
    platform::Transform& tb = b->transform();
    // The bar is shrunk to nothing when it reshuffles, so pads that share a parent swap in its space.
    if (ta.object().parent() == tb.object().parent()) {
      const glm::vec3 old = ta.localPosition();
      ta.setLocalPosition(tb.localPosition());
      tb.setLocalPosition({old.x, old.y, 0.0f});
    } else {
      const glm::vec3 old = ta.position();
      ta.setPosition(tb.position());
      tb.setPosition({old.x, old.y, 0.0f});
    }
  }
}

// The opening applies the value before the clock advances, so its first frame shows nothing.
platform::Routine TabBar::OpenBar() {
  float t = 0.0f;
  while (t <= kOpenTime) {
    setLook(gauge::lerp(0.0f, 1.0f, 2.0f * t));
    t += frameTime();
    co_await platform::waitFrame();
  }
  setLook(1.0f);
  beginSweep();
}

platform::Routine TabBar::CloseAndReopen() {
  stopSweep();
  float t = 0.0f;
  while (t <= kCloseTime) {
    t += frameTime();
    setLook(gauge::lerp(1.0f, 0.0f, t / kCloseTime));
    co_await platform::waitFrame();
  }
  setLook(0.0f);
  shufflePads();
  t = 0.0f;
  while (t <= kCloseTime) {
    t += frameTime();
    setLook(gauge::lerp(0.0f, 1.0f, t / kCloseTime));
    co_await platform::waitFrame();
  }
  setLook(1.0f);
  beginSweep();
}

platform::Routine TabBar::Sweep() {
  float from = pointerxRange.x, to = pointerxRange.y;
  for (;;) {
    bool waited = false;
    for (int leg = 0; leg < 2; ++leg) {
      float t = 0.0f;
      while (t <= pointerWaitTime) {
        t += frameTime();
        if (pointer) {
          pointer->setLocalPosition(
              {gauge::smoothStep(from, to, gauge::progress(t, pointerMoveTime)), pointer->localY()});
        }
        waited = true;
        co_await platform::waitFrame();
      }
      std::swap(from, to);
    }
    if (!waited) co_await platform::waitFrame();  // a negative wait time must not spin the frame
  }
}
