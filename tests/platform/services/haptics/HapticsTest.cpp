#include <nlohmann/json.hpp>

#include "platform/services/haptics/Haptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

namespace {

using platform::Haptics;

struct Traced {
  std::vector<int> ms;  // the requests that reached the device
  int throttled = 0;
  static void observe(void* self, const platform::trace::Fields& line) {
    if (line["event"] != "vibrate") return;
    auto* traced = static_cast<Traced*>(self);
    if (line.contains("throttled")) {
      traced->throttled += 1;
    } else {
      traced->ms.push_back(line["ms"]);
    }
  }
  Traced() { platform::trace::setObserver(&Traced::observe, this); }
  ~Traced() { platform::trace::setObserver(nullptr, nullptr); }
};

struct Pad {
  int rumbles = 0;
  Uint16 low = 0, high = 0;
  static int rumble(void* self, Uint16 low, Uint16 high) {
    auto* pad = static_cast<Pad*>(self);
    if (low || high) ++pad->rumbles;  // SDL sends zeros itself when the time is up
    pad->low = low;
    pad->high = high;
    return 0;
  }
  // A virtual pad, with or without rumble motors; returns its device index.
  int attach(bool motors) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 2;
    desc.nbuttons = 4;
    desc.name = motors ? "test pad" : "test stick";
    desc.userdata = this;
    if (motors) desc.Rumble = &Pad::rumble;
    return SDL_JoystickAttachVirtualEx(&desc);
  }
};

TEST(Haptics, EveryRequestIsTracedAndClampedWithoutAnyDevice) {
  platform::World world;  // headless: no device is ever touched
  Haptics haptics(world);
  Traced traced;
  struct Case {
    int asked;
    bool traced;
    int ms;
  } cases[] = {
      {75, true, 75}, {3, true, 3}, {0, false, 0}, {-20, false, 0}, {60000, true, Haptics::kMaxMilliseconds}};
  for (const Case& c : cases) {
    traced.ms.clear();
    EXPECT_EQ(haptics.vibrate(c.asked), 0);
    EXPECT_EQ(traced.ms, c.traced ? std::vector<int>{c.ms} : std::vector<int>{}) << c.asked;
  }
}

TEST(Haptics, SwitchedOffIgnoresRequests) {
  platform::World world;
  Haptics haptics(world);
  Traced traced;
  haptics.setEnabled(false);
  haptics.vibrate(125);
  EXPECT_TRUE(traced.ms.empty());
  haptics.setEnabled(true);
  haptics.vibrate(125);
  EXPECT_EQ(traced.ms, std::vector<int>{125});
}

TEST(Haptics, PulsesEveryFrameReachTheDeviceOncePerGapAndLongerRequestsAlwaysGo) {
  platform::World world;
  Haptics haptics(world);
  Traced traced;
  for (int frame = 0; frame < 60; ++frame) {  // one second of a 4 ms buzz at 60 frames a second
    haptics.vibrate(4);
    if (frame == 1 || frame == 2) haptics.vibrate(75);  // an arrival inside the gap still rumbles
    world.step(1.0f / 60.0f);
  }
  int pulses = 0, arrivals = 0;
  for (int ms : traced.ms) (ms == 4 ? pulses : arrivals) += 1;
  EXPECT_EQ(pulses, 20);  // frames 0, 3, 6, …: one per 50 ms
  EXPECT_EQ(traced.throttled, 40) << "every request stays on record";
  EXPECT_EQ(arrivals, 2);
}

TEST(Haptics, RumblesConnectedPadsThatHaveMotors) {
  platform::log::setStderrEnabled(false);
  platform::World world(platform::WorldDef{1, false});
  Haptics haptics(world);  // opens the controllers at its first rumble; the pads need them now
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  Pad withMotors, without;
  int a = withMotors.attach(true);
  ASSERT_GE(a, 0) << SDL_GetError();
  int b = without.attach(false);
  ASSERT_GE(b, 0) << SDL_GetError();

  EXPECT_EQ(haptics.vibrate(300), 1);
  EXPECT_EQ(withMotors.rumbles, 1);
  EXPECT_EQ(withMotors.low, 0xFFFF);
  EXPECT_EQ(withMotors.high, 0xFFFF);

  // Unplugged: the next request finds nothing to rumble and carries on.
  SDL_JoystickDetachVirtual(b);
  SDL_JoystickDetachVirtual(a);
  EXPECT_EQ(haptics.vibrate(75), 0);
  EXPECT_EQ(withMotors.rumbles, 1);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
