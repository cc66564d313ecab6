/*
 * Runs the gauge as a chain of routines: enabling it stores its size and grows it from nothing,
 * and the end of that growth starts the endless swing. A tap asks the indicator for the zone; a
 * hit stops the swing, while a miss shrinks and regrows the gauge before a new swing begins. The
 * resizes share currentScale as their full size and resizing_ as the count of those unfinished,
 * which tells onDisable whether the scale needs restoring.
 */
#include "controls/TabBar3D.h"

#include <string>
#include <utility>

#include "controls/GaugeMath.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

void TabBar3D::onEnable() {
  currentScale = transform().localScale();
  startRoutine(Open());
}

// Every enable reopens from scratch; a half-shrunk gauge gets its size back so the next enable
// remembers the real one.
void TabBar3D::onDisable() {
  stopAllRoutines();
  movingPinCoroutine = {};
  hideScore_ = {};
  // Above zero, a resize was cut off midway and the scale may be anywhere down to zero. The
  // stopped routine can no longer lower the count, hence the reset below.
  if (resizing_ > 0) {
    transform().setLocalScale(currentScale);
  }
  resizing_ = 0;
}

bool TabBar3D::needleInGreen() const {
  if (!meter3DIndicator) {
    platform::log::warning("TabBar3D on " + object().name() + ": no needle indicator; the tap misses");
    return false;
  }
  return meter3DIndicator->CheckGreen();
}

bool TabBar3D::OnPointerClicked() {
  if (needleInGreen()) {
    stopSwing();
    return true;
  }
  startRoutine(CloseAndReopen());
  return false;
}

bool TabBar3D::ActivateTextEffect(int amount) {
  const bool green = needleInGreen();
  if (platform::TextMesh3D* text = scoreEffect.get()) {
    text->setText("+" + std::to_string(green ? amount / 2 : amount));
    text->object().setActive(true);
    // A new score restarts the hide clock rather than being cut short by the previous one.
    if (hideScore_) stopRoutine(hideScore_);
    hideScore_ = startRoutine(HideScoreLater());
  }
  return green;
}

platform::Routine TabBar3D::HideScoreLater() {
  co_await platform::waitSeconds(kScoreShowTime);
  if (platform::TextMesh3D* text = scoreEffect.get()) text->object().setActive(false);
  hideScore_ = {};
}

float TabBar3D::frameTime() const { return world().time().deltaTime; }

// A miss during another resize leaves two animations that both end here; stopping first keeps two
// swings from turning the same pin.
void TabBar3D::beginSwing() {
  stopSwing();
  movingPinCoroutine = startRoutine(Swing());
}

void TabBar3D::stopSwing() {
  if (movingPinCoroutine) stopRoutine(movingPinCoroutine);
  movingPinCoroutine = {};
}

platform::Routine TabBar3D::Open() {
  ++resizing_;
  float t = 0.0f;
  while (t <= kOpenTime) {
    t += frameTime();
    transform().setLocalScale(gauge::lerp(glm::vec3(0.0f), currentScale, 2.0f * t));
    co_await platform::waitFrame();
  }
  transform().setLocalScale(currentScale);
  --resizing_;
  beginSwing();
}

platform::Routine TabBar3D::CloseAndReopen() {
  ++resizing_;
  stopSwing();
  float t = 0.0f;
  while (t <= kCloseTime) {
    t += frameTime();
    transform().setLocalScale(gauge::lerp(currentScale, glm::vec3(0.0f), t / kCloseTime));
    co_await platform::waitFrame();
  }
  transform().setLocalScale(glm::vec3(0.0f));
  t = 0.0f;
  while (t <= kCloseTime) {
    t += frameTime();
    transform().setLocalScale(gauge::lerp(glm::vec3(0.0f), currentScale, t / kCloseTime));
    co_await platform::waitFrame();
  }
  transform().setLocalScale(currentScale);
  --resizing_;
  beginSwing();
}

platform::Routine TabBar3D::Swing() {
  float from = -pinRotRange, to = pinRotRange;
  for (;;) {
    float t = 0.0f;
    do {  // at least one frame per swing, whatever moveDuration says
      t += frameTime();
      if (movingPin) {
        movingPin->transform().setLocalRotation(
            platform::nlerp(gauge::aboutZ(from), gauge::aboutZ(to), gauge::progress(t, moveDuration)));
      }
      co_await platform::waitFrame();
    } while (t <= moveDuration);
    // The next swing starts where this one ended: −19 to 19 degrees, then 19 to −19.
    std::swap(from, to);
  }
}
