#pragma once
// The hint hand: a semi-transparent hand that swipes in a loop, blinks over the thing to touch, or
// stays parked over it. The level that owns it starts one animation when its play begins and calls
// StopHand on the player's first matching gesture.
#include <cstddef>  // the render list header uses size_t without including it

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Camera.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "ui/effects/EffectTools.h"

class SwipeHintImage : public platform::Component {
  PRECINCT_COMPONENT(SwipeHintImage)
 public:
  static constexpr float kFadeIn = 0.3f;
  static constexpr float kSlide = 0.75f;
  static constexpr float kFadeOut = 0.5f;  // transparent after kFadeIn of it
  static constexpr float kFlashIn = 0.5f;
  static constexpr float kFlashOut = 0.65f;
  static constexpr int kHandFlashes = 20;

  float moveYRange = 250.0f;  // half the travel of a vertical swipe, anchored-position units
  float moveXRange = 125.0f;
  platform::Ref<platform::Image> targetImgRect;  // the hand
  platform::Ref<platform::Camera> mainCamera;    // unset: the scene's main camera, taken at start
  // The routine animating the hand. StopHand leaves it set, so once anything ran every later StopHand
  // hides the hand.
  uifx::OwnRoutine routine;
  glm::vec4 clearcolor{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec4 whiteColor{1.0f, 1.0f, 1.0f, 0.75f};

  void onStart() override;

  void SwipeUp();
  void SwipeDown();
  void SwipeRight();
  void SwipeLeft();
  void SwipeFromTo(const glm::vec3& posTarget1, const glm::vec3& posTarget2);
  void FlashHand();
  // Parks the hand over a world position; a running swipe carries it away again on its next frame.
  void ChangeHandPos(const glm::vec3& posTarget);
  void ChangeHandPos(const glm::vec3& posTarget, int flashCounts);
  void StopHand();

  // Where mainCamera sees a world position: screen pixels, z the distance in front of the camera.
  glm::vec3 screenPointOf(const glm::vec3& world) const;

 private:
  platform::Routine FlashHandAnim(int count);
  platform::Routine MoveImage(glm::vec2 startPos, glm::vec2 endPos);
  platform::Routine MoveImageGlobalPosition(glm::vec3 startPos, glm::vec3 endPos);
  void swipe(glm::vec2 from, glm::vec2 to);
  void showHand(bool on);
  void setHandScreenPoint(const glm::vec3& point);
  void tint(const glm::vec4& c);
  void scale(float s);
  void fadeIn(float k);   // the hand appears: clear to white, half size to full
  void fadeOut(float k);  // the hand leaves: white to clear, growing to 1.3
};
