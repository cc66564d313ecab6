#include "platform/runtime/RoutineFrames.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PRECINCT_FRAME_CACHE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRECINCT_FRAME_CACHE 0
#endif
#endif
#ifndef PRECINCT_FRAME_CACHE
#define PRECINCT_FRAME_CACHE 1
#endif

namespace platform::routineframes {

namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB
constexpr int kKeptPerClass = 64;     // a burst of routines does not pin its peak for ever

struct FreeFrame {
  FreeFrame* next;
};

// Trivially destructible on purpose: a frame freed while statics are torn down still finds its cache
// (the kept frames go back to the system with the process).
struct Cache {
  std::array<FreeFrame*, kClasses> head{};
  std::array<int, kClasses> count{};
};

Cache& cache() {
  thread_local Cache c;
  return c;
}

// 1…64 → 0, 65…128 → 1, …; kClasses and over → the heap.
std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

}  // namespace

void* allocate(std::size_t size) {
  const std::size_t c = classOf(size);
  if (!PRECINCT_FRAME_CACHE || c >= kClasses) return ::operator new(size);
  Cache& k = cache();
  if (FreeFrame* f = k.head[c]) {
    k.head[c] = f->next;
    --k.count[c];
    return f;
  }
  return ::operator new((c + 1) * kGrain);
}

void release(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t c = classOf(size);
  if (!PRECINCT_FRAME_CACHE || c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  Cache& k = cache();
  if (k.count[c] >= kKeptPerClass) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = k.head[c];
  k.head[c] = f;
  ++k.count[c];
}

}  // namespace platform::routineframes
