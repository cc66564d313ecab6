/*
 * Drives a hand image that shows the player a swipe, a tap or a place to look at. Calls that
 * animate stop the running routine, start their own and keep its handle in routine, so one
 * animation at a time moves the hand. Swipes loop until stopped, flashes end after their count.
 * Points in the world are turned into screen points by the camera before the hand is placed.
 */
#include "ui/hints/SwipeHintImage.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"
#include "platform/ui/RectTransform.h"

using uifx::frameTime;
using uifx::lerp;

void SwipeHintImage::onStart() {
  if (!mainCamera) mainCamera = platform::Camera::main(world());
}

void SwipeHintImage::SwipeUp() { swipe({0.0f, -moveYRange}, {0.0f, moveYRange}); }
void SwipeHintImage::SwipeDown() { swipe({0.0f, moveYRange}, {0.0f, -moveYRange}); }
void SwipeHintImage::SwipeRight() { swipe({-moveXRange, 0.0f}, {moveXRange, 0.0f}); }
void SwipeHintImage::SwipeLeft() { swipe({moveXRange, 0.0f}, {-moveXRange, 0.0f}); }

// The old routine goes first, or two loops would set the position and tint of the same hand. With
// a moveYRange of 200, SwipeUp runs from y -200 to 200.
void SwipeHintImage::swipe(glm::vec2 from, glm::vec2 to) {
  uifx::stop(*this, routine);
  routine.handle = startRoutine(MoveImage(from, to));
  showHand(true);
}

void SwipeHintImage::SwipeFromTo(const glm::vec3& posTarget1, const glm::vec3& posTarget2) {
  uifx::stop(*this, routine);
  routine.handle =
      startRoutine(MoveImageGlobalPosition(screenPointOf(posTarget1), screenPointOf(posTarget2)));
  showHand(true);
}

void SwipeHintImage::FlashHand() {
  uifx::stop(*this, routine);
  showHand(true);
  if (platform::Image* hand = targetImgRect.get()) {
    if (platform::RectTransform* rect = hand->rectTransform()) rect->setAnchoredPosition({0.0f, 0.0f});
  }
  routine.handle = startRoutine(FlashHandAnim(kHandFlashes));
}

// Parks the hand without touching a running routine: a swipe under way goes on placing the hand
// itself. The form with a count stops it first.
void SwipeHintImage::ChangeHandPos(const glm::vec3& posTarget) {
  showHand(true);
  setHandScreenPoint(screenPointOf(posTarget));
}

void SwipeHintImage::ChangeHandPos(const glm::vec3& posTarget, int flashCounts) {
  uifx::stop(*this, routine);
  showHand(true);
  setHandScreenPoint(screenPointOf(posTarget));
  routine.handle = startRoutine(FlashHandAnim(flashCounts));
}

void SwipeHintImage::StopHand() {
  // A hand parked by ChangeHandPos without a count, with no swipe or flash before it, has no
  // handle and so stays visible.
  if (!routine) return;  // nothing ever animated the hand: a parked hand stays
  stopRoutine(routine.handle);
  showHand(false);
}

glm::vec3 SwipeHintImage::screenPointOf(const glm::vec3& world) const {
  platform::Camera* camera = mainCamera.get();
  // Covers calls made before onStart has filled mainCamera, or after that camera has gone.
  if (!camera) camera = platform::Camera::main(this->world());
  if (!camera) {
    platform::log::warning("SwipeHintImage has no camera to place the hand");
    // The callers use this result as it is, so without a camera the hand lands at screen point (0,
    // 0).
    return glm::vec3(0.0f);
  }
  return camera->worldToScreenPoint(world);
}

void SwipeHintImage::showHand(bool on) {
  if (platform::Image* hand = targetImgRect.get()) hand->object().setActive(on);
}

void SwipeHintImage::setHandScreenPoint(const glm::vec3& point) {
  // An overlay has no depth: the distance is carried along but only x and y place the hand.
  platform::Image* hand = targetImgRect.get();
  if (!hand) return;
  if (platform::RectTransform* rect = hand->rectTransform()) rect->setScreenPosition({point.x, point.y});
}

void SwipeHintImage::tint(const glm::vec4& c) {
  if (platform::Image* hand = targetImgRect.get()) hand->setColour(c);
}

void SwipeHintImage::scale(float s) {
  if (platform::Image* hand = targetImgRect.get()) hand->object().transform().setLocalScale(glm::vec3(s));
}

// k runs from 0 to 1 over the fade: halfway the tint is midway and the scale 0.75.
void SwipeHintImage::fadeIn(float k) {
  tint(lerp(clearcolor, whiteColor, k));
  scale(lerp(0.5f, 1.0f, k));
}

// Transparent after kFadeIn of the fade-out's time; the rest holds.
void SwipeHintImage::fadeOut(float k) {
  // k * kFadeOut is the seconds gone by, so x reaches 1 after kFadeIn seconds. Beyond that lerp
  // clamps it, which is what makes the hand hold. At x 0.5 the scale is 1.15.
  const float x = k * kFadeOut / kFadeIn;
  tint(lerp(whiteColor, clearcolor, x));
  scale(lerp(1.0f, 1.3f, x));
}

platform::Routine SwipeHintImage::FlashHandAnim(int count) {
  // With no flashes asked for, the hand stays shown with the tint it had.
  if (count <= 0) co_return;
  for (int done = 0; done < count;) {
    // Both halves change at 2 a second; the longer flash-out holds clear for its last 0.15 s.
    co_await platform::tween(kFlashIn,
                             [this](float k) { tint(lerp(clearcolor, whiteColor, k * kFlashIn * 2.0f)); },
                             {.exactEnd = false});
    // k times the tween's length is seconds, and doubled it reaches 1 after 0.5 s; lerp clamps
    // what follows. The last flash ends at clearcolor with the hand's object still active.
    co_await platform::tween(kFlashOut,
                             [this](float k) { tint(lerp(whiteColor, clearcolor, k * kFlashOut * 2.0f)); },
                             {.exactEnd = false});
    ++done;
  }
}

// Takes the points by value because the routine outlives the call that started it; the slide's
// lambda refers to these copies.
platform::Routine SwipeHintImage::MoveImage(glm::vec2 startPos, glm::vec2 endPos) {
  for (;;) {
    co_await platform::tween(kFadeIn, [this](float k) { fadeIn(k); }, {.exactEnd = false});
    co_await platform::tween(kSlide,
                             [&](float k) {
                               // The hand is looked up at each step, since it may go away while
                               // the loop waits.
                               if (platform::Image* hand = targetImgRect.get()) {
                                 if (platform::RectTransform* rect = hand->rectTransform())
                                   rect->setAnchoredPosition(startPos + (endPos - startPos) * k);
                               }
                             },
                             {.exactEnd = false});
    co_await platform::tween(kFadeOut, [this](float k) { fadeOut(k); }, {.exactEnd = false});
    // Put back after the fade-out, while the hand is clear, so the jump is not seen and the next
    // fade-in happens at the start point.
    if (platform::Image* hand = targetImgRect.get()) {
      if (platform::RectTransform* rect = hand->rectTransform()) rect->setAnchoredPosition(startPos);
    }
  }
}

// The same loop as MoveImage, but in screen points: it places the hand through setHandScreenPoint
// instead of the anchored position, so the path does not depend on the hand's anchors.
platform::Routine SwipeHintImage::MoveImageGlobalPosition(glm::vec3 startPos, glm::vec3 endPos) {
  for (;;) {
    co_await platform::tween(kFadeIn, [this](float k) { fadeIn(k); }, {.exactEnd = false});
    // Halfway through the slide, a path from x 100 to x 300 puts the fingertip at 200.
    co_await platform::tween(kSlide, [&](float k) { setHandScreenPoint(lerp(startPos, endPos, k)); },
                             {.exactEnd = false});
    co_await platform::tween(kFadeOut, [this](float k) { fadeOut(k); }, {.exactEnd = false});
    setHandScreenPoint(startPos);
  }
}
