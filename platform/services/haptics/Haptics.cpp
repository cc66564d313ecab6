#include "platform/services/haptics/Haptics.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

namespace platform {

#ifdef __EMSCRIPTEN__
namespace {
// Phones' browsers vibrate for the page; where there is no navigator.vibrate (desktop, some phones) the
// pulse is only traced.
EM_JS(int, pageVibrate, (int ms),
      { return typeof navigator.vibrate == 'function' && navigator.vibrate(ms) ? 1 : 0; });
}  // namespace
#endif

Haptics::Haptics(World& world, const HapticsDef& def)
    : world_(world), devicesWanted_(def.useDevices && !world.headless()) {}

bool Haptics::openDevices() {
  // On the first rumble, not at start: scanning for controllers costs the start milliseconds.
  if (!devicesWanted_) return useDevices_;
  devicesWanted_ = false;
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    log::info(std::string("No controller support (") + SDL_GetError() + "): vibration is only traced");
    return false;
  }
  useDevices_ = true;
  return true;
}

Haptics::~Haptics() {
  for (const Device& d : devices_) SDL_JoystickClose(d.joystick);
  if (useDevices_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void Haptics::refreshDevices() {
  // Unplugged controllers go; new ones are opened (and kept open: closing would cut a rumble short).
  devices_.erase(std::remove_if(devices_.begin(), devices_.end(),
                                [](const Device& d) {
                                  if (SDL_JoystickGetAttached(d.joystick)) return false;
                                  SDL_JoystickClose(d.joystick);
                                  return true;
                                }),
                 devices_.end());
  int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    bool known =
        std::any_of(devices_.begin(), devices_.end(), [id](const Device& d) { return d.instanceId == id; });
    if (known || id < 0) continue;
    if (SDL_Joystick* j = SDL_JoystickOpen(i)) devices_.push_back(Device{id, j});
  }
}

int Haptics::vibrate(int ms) {
  if (!enabled_ || ms <= 0) return 0;
  ms = std::min(ms, kMaxMilliseconds);
  if (ms < kPulseGapMilliseconds) {
    const double now = world_.time().unscaledTime;
    if (lastPulse_ && now - *lastPulse_ < kPulseGapMilliseconds / 1000.0 - 1e-6) {
      // The request is the game's and stays on record; only the device is spared it.
      if (trace::recording()) trace::emit("vibrate", {{"ms", ms}, {"throttled", true}});
      return 0;
    }
    lastPulse_ = now;
  }
  if (trace::recording()) trace::emit("vibrate", {{"ms", ms}});
#ifdef __EMSCRIPTEN__
  if (!world_.headless()) return pageVibrate(ms);
#endif
  if (!openDevices()) return 0;
  refreshDevices();
  int rumbled = 0;
  for (const Device& d : devices_) {
    if (SDL_JoystickHasRumble(d.joystick) != SDL_TRUE) continue;
    if (SDL_JoystickRumble(d.joystick, 0xFFFF, 0xFFFF, static_cast<Uint32>(ms)) == 0) ++rumbled;
  }
  return rumbled;
}

}  // namespace platform
