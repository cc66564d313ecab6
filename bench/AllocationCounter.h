#pragma once
// Counts every global heap allocation of a benchmark program. Include it in exactly one file of the
// program (each bench is one file); read gAllocations before and after the measured frames.
#include <atomic>
#include <cstddef>
#include <cstdlib>

inline std::atomic<long long> gAllocations{0};

// g++ cannot see that the replaced new/delete pair with malloc/free; they are matched here by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  std::abort();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
