#pragma once
// Coroutine frames of routines come from per-size free lists, so a routine started again and again (a
// swerve, a tween, a spawner's wait) allocates only the first time its frame size is seen.
#include <cstddef>

namespace platform {

void* allocateRoutineFrame(std::size_t size);
void releaseRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace platform
