#pragma once
// Device vibration. Every request is written to the trace; where SDL knows a game controller or
// joystick with rumble motors, it rumbles for the same time. No device is never an error.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/runtime/System.h"

struct _SDL_Joystick;

namespace platform {

class World;

struct HapticsDef {
  bool useDevices = true;  // never in a headless world
};

class Haptics : public System {
 public:
  static constexpr int kMaxMilliseconds = 5000;
  // Requests shorter than this are pulses: at most one pulse per this much real time reaches the device,
  // so a level buzzing every frame while a finger is down does not hammer the motor (or the trace).
  static constexpr int kPulseGapMilliseconds = 50;

  explicit Haptics(World& world, const HapticsDef& def = {});
  ~Haptics() override;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  const char* systemName() const override { return "haptics"; }

  // Vibrates for ms milliseconds (clamped to kMaxMilliseconds); nothing at all while switched off, for
  // ms ≤ 0, or for a pulse within kPulseGapMilliseconds of the last pulse passed on. Longer requests
  // always go. Returns how many devices were asked to rumble.
  int vibrate(int ms);

  // The player's vibration switch; on at launch.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  struct Device {
    int32_t instanceId;
    _SDL_Joystick* joystick;
  };
  bool openDevices();  // true once controllers can be used
  void refreshDevices();

  World& world_;
  std::vector<Device> devices_;
  std::optional<double> lastPulse_;  // real seconds of the last pulse passed on
  bool devicesWanted_;               // controllers not yet opened, and this world may use them
  bool useDevices_ = false;          // the controller subsystem is open
  bool enabled_ = true;
};

}  // namespace platform
