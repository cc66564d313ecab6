/*
 * Maps the walker's tilt to the needle's local x: 15 of 30 degrees with a half width of 0.6 gives
 * 0.3.
 */
#include "minigames/BalancedLine_LevelManager/TiltGauge.h"

#include <algorithm>

#include "platform/runtime/Transform.h"

void TiltGauge::onLateUpdate() {
  const TightropeWalker* w = walker.get();
  platform::Object* n = needle.get();
  if (!w || !n) return;
  const float k = std::clamp(w->tilt() / w->dangerTilt, -1.0f, 1.0f);
  glm::vec3 p = n->transform().localPosition();
  p.x = k * halfWidth;
  n->transform().setLocalPosition(p);
}
