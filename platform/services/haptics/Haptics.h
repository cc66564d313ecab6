#pragma once
// Device vibration. Every request is written to the trace; where SDL knows a game controller or
// joystick with rumble motors, it rumbles for the same time. No device is never an error.
#include <cstdint>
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

  explicit Haptics(World& world, const HapticsDef& def = {});
  ~Haptics() override;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  const char* systemName() const override { return "haptics"; }

  // Vibrates for ms milliseconds (clamped to kMaxMilliseconds); nothing at all while switched off or
  // for ms ≤ 0. Returns how many devices were asked to rumble.
  int vibrate(int ms);

  // The player's vibration switch; on at launch.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }

 private:
  struct Device {
    int32_t instanceId;
    _SDL_Joystick* joystick;
  };
  void refreshDevices();

  std::vector<Device> devices_;
  bool useDevices_ = false;
  bool enabled_ = true;
};

}  // namespace platform
