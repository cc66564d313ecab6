/*
 * Moves a group's alpha in a straight line over unscaled time, one step a frame.
 */
#include "rewards/wheel/UnscaledFade.h"

#include <algorithm>

#include "platform/runtime/World.h"

platform::Routine unscaledFade(platform::World& world, platform::Ref<platform::OpacityGroup> group,
                               float from, float to, float seconds) {
  float clock = 0.0f;
  while (clock <= seconds) {
    clock += world.time().unscaledDeltaTime;
    // The final step passes the end and is clamped to exactly 1; zero seconds jumps straight there
    // without dividing.
    const float f = seconds > 0.0f ? std::clamp(clock / seconds, 0.0f, 1.0f) : 1.0f;
    if (platform::OpacityGroup* g = group.get()) g->setAlpha(from + (to - from) * f);
    co_await platform::waitFrame();
  }
}
