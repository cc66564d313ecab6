/*
 * Blends an image's colour up to a peak and back down, one step per frame. The two public effects
 * differ only in their colour pair; each resets the shared clock and starts the same routine.
 */
#include "core/DamageImageEffect.h"

#include <glm/common.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

void DamageImageEffect::onStart() {
  if (!myimage) myimage = object().getComponent<platform::Image>();
}

void DamageImageEffect::DamageEffect() {
  currentTime = 0.0f;
  startRoutine(Flash(colorTransparent, myColor));
}

void DamageImageEffect::GoldEffect() {
  currentTime = 0.0f;
  startRoutine(Flash(colorTransparent2, myColor2));
}

// Each half lasts duration seconds: at 0.05 of 0.2 the rise is a quarter done. A zero duration
// skips both loops, so it is never a divisor.
platform::Routine DamageImageEffect::Flash(glm::vec4 resting, glm::vec4 peak) {
  if (!myimage) {
    platform::log::warning("DamageImageEffect has no image to flash");
    co_return;
  }
  while (currentTime < duration) {
    if (platform::Image* image = myimage.get())
      image->setColour(glm::mix(resting, peak, currentTime / duration));
    currentTime += world().time().deltaTime;
    co_await platform::waitFrame();
  }
  currentTime = 0.0f;
  while (currentTime < duration) {
    if (platform::Image* image = myimage.get())
      image->setColour(glm::mix(peak, resting, currentTime / duration));
    currentTime += world().time().deltaTime;
    co_await platform::waitFrame();
  }
}
