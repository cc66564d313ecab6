/*
 * Passes a vibration to the world's haptics system, or warns once per process and does nothing
 * when there is none.
 */
#include "core/Vibration.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/services/haptics/Haptics.h"

void Vibrate(platform::World& world, int milliseconds) {
  if (auto* haptics = world.system<platform::Haptics>()) {
    haptics->vibrate(milliseconds);
    return;
  }
  static bool warned = false;
  if (!warned) platform::log::warning("No haptics in this run: vibrations are skipped");
  warned = true;
}
