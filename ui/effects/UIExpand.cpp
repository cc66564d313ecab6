/*
 * Loops an element's scale out to toSize and back, with a rest after each return. A duration of
 * 0.5 and a delay of 1 make a cycle of 2 s.
 */
#include "ui/effects/UIExpand.h"

#include "platform/runtime/Object.h"
#include "platform/runtime/Tween.h"

void UIExpand::onEnable() {
  delayWait = delay;
  uifx::restart(*this, routine_, Expand());
}

platform::Routine UIExpand::Expand() {
  platform::Transform& tr = object().transform();
  // Read once, before the loop: a start in mid-breath takes the scale of that moment as its rest.
  const glm::vec3 rest = tr.localScale();
  for (;;) {
    co_await platform::tween(duration, [&](float k) { tr.setLocalScale(uifx::lerp(rest, toSize, k)); },
                             {.exactEnd = false});
    co_await platform::tween(duration, [&](float k) { tr.setLocalScale(uifx::lerp(toSize, rest, k)); },
                             {.exactEnd = false});
    co_await platform::waitSeconds(delayWait);
  }
}
