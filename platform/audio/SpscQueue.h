#pragma once
// A fixed-size single-producer single-consumer ring: the game thread pushes, the audio thread pops,
// neither ever waits for the other.
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

template <class T>
class SpscQueue {
 public:
  explicit SpscQueue(size_t capacity) : slots_(capacity + 1) {}

  bool push(T value) {
    size_t tail = tail_.load(std::memory_order_relaxed);
    size_t next = (tail + 1) % slots_.size();
    if (next == head_.load(std::memory_order_acquire)) return false;  // full
    slots_[tail] = std::move(value);
    tail_.store(next, std::memory_order_release);
    return true;
  }

  bool pop(T& out) {
    size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;  // empty
    out = std::move(slots_[head]);
    slots_[head] = T{};  // drop what the slot held (a clip reference) now, not on the next lap
    head_.store((head + 1) % slots_.size(), std::memory_order_release);
    return true;
  }

  bool empty() const {
    return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
  }

 private:
  std::vector<T> slots_;
  std::atomic<size_t> head_{0};
  std::atomic<size_t> tail_{0};
};

}  // namespace platform
