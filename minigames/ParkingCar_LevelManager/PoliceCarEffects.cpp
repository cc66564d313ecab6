/*
 * Runs one endless routine while enabled, which fades both roof lights through a shared opacity.
 */
#include "minigames/ParkingCar_LevelManager/PoliceCarEffects.h"

#include <algorithm>

#include "platform/runtime/World.h"

void PoliceCarEffects::onEnable() { flash_ = startRoutine(Flash()); }

// Disabling the component alone would leave the routine running; a re-enable must not start a second.
void PoliceCarEffects::onDisable() { stopRoutine(flash_); }

void PoliceCarEffects::apply(float opacity) {
  if (platform::SpriteRenderer* red = redlight.get()) red->setColor({kRed.r, kRed.g, kRed.b, opacity});
  if (platform::SpriteRenderer* blue = blueLight.get()) blue->setColor({kBlue.r, kBlue.g, kBlue.b, opacity});
}

platform::Routine PoliceCarEffects::Flash() {
  for (;;) {
    float t = 0.0f;
    while (t < kPhase) {
      t += world().time().deltaTime;
      // Doubling t spans the full fade in one 0.5 s phase: 0.25 s gives half opacity. The clamp
      // catches the last frame, which can overshoot the phase.
      apply(1.0f - std::min(2.0f * t, 1.0f));
      co_await platform::waitFrame();
    }
    t = 0.0f;
    while (t < kPhase) {
      t += world().time().deltaTime;
      apply(std::min(2.0f * t, 1.0f));
      co_await platform::waitFrame();
    }
  }
}
