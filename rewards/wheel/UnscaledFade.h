#pragma once
// The reward screens' fade: an opacity group from one value to another on real time, so it runs while
// a video has stopped the game clock. The clock starts at 0 and advances before each value is applied.
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/OpacityGroup.h"

namespace platform {
class World;
}

platform::Routine unscaledFade(platform::World& world, platform::Ref<platform::OpacityGroup> group,
                               float from, float to, float seconds);
