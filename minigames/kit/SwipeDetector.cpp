/*
 * Claims a press, remembers where it began and classifies the travel when it lifts.
 * swipeDirection() does the classifying without any state, while onUpdate() drives the claim and
 * the callbacks.
 */
#include "minigames/kit/SwipeDetector.h"

#include <cmath>

SwipeDirection swipeDirection(glm::vec2 delta, SwipeAxes axes, float minDistance) {
  const float ax = std::abs(delta.x), ay = std::abs(delta.y);
  bool vertical = axes == SwipeAxes::Vertical;
  if (axes == SwipeAxes::Both) {
    if (ax == ay) return SwipeDirection::None;
    vertical = ay > ax;
  }
  const float travel = vertical ? ay : ax;
  // For example, a delta of (30, -80) on both axes with a minimum of 50 travels 80 vertically and
  // reads as Down. The zero test matters for a negative minimum, where no travel would otherwise
  // get a direction.
  if (!(travel > minDistance) || travel == 0.0f) return SwipeDirection::None;
  if (vertical) return delta.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
  return delta.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
}

bool SwipeDetector::mayAct() const { return !def.whilePlayingOnly || levelIsPlaying(); }

void SwipeDetector::onUpdate() {
  const FingerClaim::Step step = claim_.poll(world());
  switch (step.event) {
    case FingerClaim::Event::Began:
      if (!mayAct()) return;
      claim_.take(step);
      start_ = step.position;
      if (def.onBegan) def.onBegan(start_);
      break;
    case FingerClaim::Event::Ended: {
      // Released before the play check, so a lift after play has stopped still frees the claim.
      claim_.release();
      if (!mayAct()) return;
      const Swipe swipe{swipeDirection(step.position - start_, def.axes, def.minDistance), start_,
                        step.position};
      if (swipe.direction != SwipeDirection::None && def.onSwipe) def.onSwipe(swipe);
      if (def.onRelease) def.onRelease(swipe);
      break;
    }
    case FingerClaim::Event::Canceled:
      claim_.release();
      break;
    case FingerClaim::Event::Moved:
    case FingerClaim::Event::Stationary:
    case FingerClaim::Event::None:
      break;
  }
}
