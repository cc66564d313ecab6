#pragma once
// Where routine frames live: a freed frame is kept (by size, per thread) for the next routine of that
// size, so a routine started every few frames, a tween or a wait in a loop, allocates only the first
// time. Frames over 2 KiB, and every frame in a sanitizer build, go to the heap as usual.
#include <cstddef>

namespace platform::routineframes {

void* allocate(std::size_t size);
void release(void* frame, std::size_t size) noexcept;

}  // namespace platform::routineframes
