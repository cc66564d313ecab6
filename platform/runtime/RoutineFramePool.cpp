#include "platform/runtime/RoutineFramePool.h"

#include <array>
#include <new>

namespace platform {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept; larger ones go straight to the heap

struct FreeBlock {
  FreeBlock* next;
};

thread_local bool tListsGone = false;  // trivial: still readable while statics are torn down

// Per thread: a frame released on another thread (a world torn down there) just joins that thread's list.
struct FreeLists {
  std::array<FreeBlock*, kClasses> heads{};
  ~FreeLists() {
    tListsGone = true;
    for (FreeBlock*& head : heads) {
      while (head) {
        FreeBlock* block = head;
        head = block->next;
        ::operator delete(block);
      }
    }
  }
};

thread_local FreeLists tFreeLists;

std::size_t classOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* allocateRoutineFrame(std::size_t size) {
  const std::size_t c = classOf(size);
  if (!kRoutineFramesPooled || c >= kClasses || tListsGone) return ::operator new(size);
  if (FreeBlock* block = tFreeLists.heads[c]) {
    tFreeLists.heads[c] = block->next;
    return block;
  }
  return ::operator new((c + 1) * kGranule);
}

void releaseRoutineFrame(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  const std::size_t c = classOf(size);
  if (!kRoutineFramesPooled || c >= kClasses || tListsGone) {
    ::operator delete(frame);
    return;
  }
  FreeBlock* block = static_cast<FreeBlock*>(frame);
  block->next = tFreeLists.heads[c];
  tFreeLists.heads[c] = block;
}

}  // namespace platform
