#include "ui/effects/UIExpand.h"

#include "platform/runtime/Object.h"

void UIExpand::onEnable() {
  delayWait = delay;
  uifx::restart(*this, routine_, Expand());
}

platform::Routine UIExpand::Expand() {
  platform::Transform& tr = object().transform();
  const glm::vec3 rest = tr.localScale();
  for (;;) {
    for (float t = 0.0f; t < duration;) {
      t += uifx::frameTime(*this);
      tr.setLocalScale(uifx::lerp(rest, toSize, uifx::progress(t, duration)));
      co_await platform::waitFrame();
    }
    for (float t = 0.0f; t < duration;) {
      t += uifx::frameTime(*this);
      tr.setLocalScale(uifx::lerp(toSize, rest, uifx::progress(t, duration)));
      co_await platform::waitFrame();
    }
    co_await platform::waitSeconds(delayWait);
  }
}
