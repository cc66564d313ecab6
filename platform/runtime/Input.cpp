/*
 * Turns queued touch and key events into a per-frame state for the game to read. The push calls
 * only queue; beginFrame ages the previous state, then applies at most one event per finger and
 * per key and leaves the rest queued in order. Touches stay in the order they went down, and the
 * front one is the primary pointer that pointerDown, pointerHeld and pointerUp report on.
 */
#include "platform/runtime/Input.h"

#include <algorithm>

namespace platform {

const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Canceled:
      return "cancelled";
  }
  return "began";
}

const char* keyName(Key key) {
  // Must follow the order of Key, since the enum value is the index; Count itself gives "unknown".
  static const char* const names[] = {"space", "escape", "back", "enter", "left",
                                      "right", "up",     "down", "r",     "f1"};
  const int i = static_cast<int>(key);
  return i >= 0 && i < static_cast<int>(Key::Count) ? names[i] : "unknown";
}

void Input::pushTouch(int fingerId, TouchPhase phase, glm::vec2 screenPosition) {
  pending_.push_back({fingerId, phase, screenPosition});
}

void Input::pushKey(Key key, bool down) { pendingKeys_.emplace_back(key, down); }

// Touches and held keys vanish without an ended phase or a key-up; the last pointer position is
// kept.
void Input::clear() {
  pending_.clear();
  pendingKeys_.clear();
  touches_.clear();
  for (KeyState& k : keys_) k = {};
}

// Ended touches must go before the queue is read: a new began for the same finger then finds no
// touch and counts as a fresh press, with its UI ownership asked again.
void Input::beginFrame() {
  // Touches that ended last frame are gone; the others are stationary unless an event moves them.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }

  // At most one event per finger per frame, so no phase is ever skipped.
  std::vector<int>& handled = handledFingers_;
  handled.clear();
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Began, moved and ended for finger 0, queued together, take three frames, while a began for
    // finger 1 queued behind them is applied in the first.
    if (std::find(handled.begin(), handled.end(), it->fingerId) != handled.end()) {
      ++it;
      continue;
    }
    handled.push_back(it->fingerId);
    auto touch = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.fingerId == it->fingerId; });
    if (it->phase == TouchPhase::Began) {
      if (touch == touches_.end()) {
        // Asked once per press: what is under the finger now decides who owns it until it lifts.
        touches_.push_back(
            {it->fingerId, it->position, glm::vec2(0.0f), TouchPhase::Began, isOverUi(it->position)});
      } else {  // a second began without an end: treat as a move
        touch->deltaPosition = it->position - touch->position;
        touch->position = it->position;
        touch->phase = TouchPhase::Moved;
      }
    } else if (touch != touches_.end()) {
      touch->deltaPosition = it->position - touch->position;
      touch->position = it->position;
      // A stationary event whose position differs is reported as moved: from (10, 10) to (12, 10)
      // the delta is (2, 0).
      touch->phase = it->phase == TouchPhase::Stationary && touch->deltaPosition != glm::vec2(0.0f)
                         ? TouchPhase::Moved
                         : it->phase;
    }
    // A move or end for a finger that is not down is dropped.
    it = pending_.erase(it);
  }
  // Left alone when no touch remains, so pointerPosition still gives the place of the last one.
  if (!touches_.empty()) lastPointer_ = touches_.front().position;

  // The down and up marks last one frame; held carries over until a release is applied.
  for (KeyState& k : keys_) k.down = k.up = false;
  std::vector<Key>& keysHandled = handledKeys_;
  keysHandled.clear();
  for (auto it = pendingKeys_.begin(); it != pendingKeys_.end();) {
    if (std::find(keysHandled.begin(), keysHandled.end(), it->first) != keysHandled.end()) {
      ++it;
      continue;
    }
    keysHandled.push_back(it->first);
    KeyState& k = keys_[static_cast<int>(it->first)];
    // A repeated press of a held key changes nothing, but still uses up that key's turn for the
    // frame.
    if (it->second && !k.held) {
      k.down = true;
      k.held = true;
    } else if (!it->second && k.held) {
      k.up = true;
      k.held = false;
    }
    it = pendingKeys_.erase(it);
  }
}

bool Input::isOwnedByUi(int fingerId) const {
  for (const Touch& t : touches_) {
    if (t.fingerId == fingerId) return t.ownedByUi;
  }
  return false;
}

// A second finger landing while the first is down does not count. Once the first is gone, the
// second becomes the primary pointer as held, without a down of its own.
bool Input::pointerDown() const { return !touches_.empty() && touches_.front().phase == TouchPhase::Began; }

bool Input::pointerHeld() const {
  return !touches_.empty() && touches_.front().phase != TouchPhase::Ended &&
         touches_.front().phase != TouchPhase::Canceled;
}

bool Input::pointerUp() const {
  return !touches_.empty() &&
         (touches_.front().phase == TouchPhase::Ended || touches_.front().phase == TouchPhase::Canceled);
}

}  // namespace platform
