/*
 * Places the marker between the ends of moveRange, keeping its y: 0.25 gives -175 + 350 × 0.25 =
 * -87.5.
 */
#include "rewards/wheel/FortuneWheelSliderImage.h"

#include <algorithm>

void FortuneWheelSliderImage::OnWheelSliderValueChanged(float value) {
  if (!rectTransform) return;
  const float f = std::clamp(value, 0.0f, 1.0f);
  glm::vec2 p = rectTransform->anchoredPosition();
  p.x = moveRange.x + (moveRange.y - moveRange.x) * f;
  rectTransform->setAnchoredPosition(p);
}
