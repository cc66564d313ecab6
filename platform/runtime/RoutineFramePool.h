#pragma once
// Coroutine frames of routines come from per-size free lists, so a routine started again and again (a
// swerve, a tween, a spawner's wait) allocates only the first time its frame size is seen.
#include <cstddef>

namespace platform {

// Under AddressSanitizer every frame goes to the heap, so a frame touched after its routine died is caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRoutineFramesPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRoutineFramesPooled = false;
#else
inline constexpr bool kRoutineFramesPooled = true;
#endif
#else
inline constexpr bool kRoutineFramesPooled = true;
#endif

void* allocateRoutineFrame(std::size_t size);
void releaseRoutineFrame(void* frame, std::size_t size) noexcept;

}  // namespace platform
