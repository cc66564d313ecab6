#pragma once
// Registration of live renderers, cameras and lights with the render system: O(1) add and remove,
// no allocation once the list has grown. A copied component starts unregistered.
#include <cassert>
#include <cstddef>
#include <vector>

namespace platform {

class RenderSystem;
class World;

// Embedded in a component: where it sits in its list, if anywhere.
struct RenderSlot {
  RenderSlot() = default;
  RenderSlot(const RenderSlot&) {}
  RenderSlot& operator=(const RenderSlot&) { return *this; }
  RenderSystem* system = nullptr;
  int index = -1;
};

template <class T>
class RenderList {
 public:
  void add(T* item, RenderSlot& slot, RenderSystem* system) {
    if (slot.index >= 0) return;
    slot.system = system;
    slot.index = static_cast<int>(items_.size());
    items_.push_back(item);
  }
  void remove(RenderSlot& slot) {
    if (slot.index < 0) return;
    assert(static_cast<size_t>(slot.index) < items_.size());
    T* last = items_.back();
    items_[static_cast<size_t>(slot.index)] = last;
    last->renderSlot().index = slot.index;
    items_.pop_back();
    slot.index = -1;
    slot.system = nullptr;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

// Registers the component with the world's render system, if it has one.
template <class T>
void registerWithRenderer(T& component);
template <class T>
void unregisterFromRenderer(T& component);

}  // namespace platform
