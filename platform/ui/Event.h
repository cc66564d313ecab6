#pragma once
// A list of listeners set up when a scene is built (button bindings, "value changed", custom game
// events). Listeners added while the event runs wait for the next invoke; removed ones are skipped.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // The id removes this listener again.
  int addListener(Listener fn) {
    entries_.push_back({++lastId_, std::move(fn), true});
    return lastId_;
  }
  void removeListener(int id) {
    for (Entry& e : entries_) {
      if (e.id == id) e.alive = false;
    }
    compact();
  }
  void removeAllListeners() {
    for (Entry& e : entries_) e.alive = false;
    compact();
  }
  int listenerCount() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.alive ? 1 : 0;
    return n;
  }

  void invoke(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!entries_[i].alive) continue;
      Listener fn = entries_[i].fn;  // a copy: the listener may add listeners and grow the list
      fn(args...);
    }
    --depth_;
    compact();
  }
  void operator()(Args... args) { invoke(args...); }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool alive;
  };
  void compact() {
    if (depth_ > 0) return;  // never shrink the list under a running invoke
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
  }

  std::vector<Entry> entries_;
  int lastId_ = 0;
  int depth_ = 0;
};

}  // namespace platform
