/*
 * Plays a spin-in once per start, restarting it if it is already under way. Stopping leaves the
 * angle and scale where they were.
 */
#include "ui/effects/UIRotateScale.h"

#include "platform/runtime/Object.h"

namespace {
constexpr float kSpinDegrees = 500.0f;  // turn rate per second of time still to go
}

void UIRotateScale::onEnable() { StartEffect(); }

void UIRotateScale::onDisable() { PauseEffect(); }

void UIRotateScale::StartEffect() { uifx::restart(*this, effectCoroutine, SpinIn()); }

void UIRotateScale::PauseEffect() { uifx::stop(*this, effectCoroutine); }

platform::Object& UIRotateScale::target() const {
  platform::Image* img = image.get();
  return img ? img->object() : object();
}

platform::Routine UIRotateScale::SpinIn() {
  for (float t = 0.0f; t < duration;) {
    const float dt = uifx::frameTime(*this);
    t += dt;
    platform::Object& o = target();
    // The rate falls with the time left: with a duration of 1.5 it starts near 750 degrees a
    // second and adds up to about 560 degrees.
    uifx::turnBy(o, dt * (duration - t) * kSpinDegrees);
    // The last frame can carry t past duration; the clamp keeps the scale at 1.
    o.transform().setLocalScale(glm::vec3(uifx::clamp01(uifx::progress(t, duration))));
    co_await platform::waitFrame();
  }
}
