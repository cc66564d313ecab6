#pragma once
// A headless world as the tests build it: a seed, the 540x960 portrait screen, log lines kept off
// stderr (a LogCapture still sees them).
#include <cstdint>
#include <memory>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace testworld {

inline constexpr float kFrame = 1.0f / 60.0f;

inline std::unique_ptr<platform::World> make(uint64_t seed = 1) {
  platform::log::setStderrEnabled(false);
  platform::WorldDef def;
  def.seed = seed;
  auto world = std::make_unique<platform::World>(def);
  world->input().setScreenSize({540.0f, 960.0f});
  return world;
}

inline void step(platform::World& world, int frames = 1) {
  for (int i = 0; i < frames; ++i) world.step(kFrame);
}

}  // namespace testworld
