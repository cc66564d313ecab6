#pragma once
// The input model. Window events, scripts and tests push events; each frame takes at most one event
// per finger, so a began and an ended pushed together are seen in two frames. The mouse acts as
// finger 0. Screen pixels, origin bottom-left, y up.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* touchPhaseName(TouchPhase phase);

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
  // Decided once, when the finger goes down: the UI was under it then, so the press is the UI's until it
  // lifts, wherever it moves.
  bool ownedByUi = false;
};

enum class Key { Space, Escape, Back, Enter, Left, Right, Up, Down, R, F1, Count };
const char* keyName(Key key);

class Input {
 public:
  // Feeding.
  void pushTouch(int fingerId, TouchPhase phase, glm::vec2 screenPosition);
  void pushKey(Key key, bool down);
  void setScreenSize(glm::vec2 size) { screenSize_ = size; }
  void beginFrame();  // the world calls this once per frame
  void clear();       // drops every touch and queued event (focus lost)

  // Reading.
  glm::vec2 screenSize() const { return screenSize_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& getTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  bool getKeyDown(Key key) const { return keys_[static_cast<int>(key)].down; }
  bool getKey(Key key) const { return keys_[static_cast<int>(key)].held; }
  bool getKeyUp(Key key) const { return keys_[static_cast<int>(key)].up; }

  // The primary pointer is the first touch (or the mouse, which is finger 0).
  bool pointerDown() const;  // began this frame
  bool pointerHeld() const;  // touching now
  bool pointerUp() const;    // ended or cancelled this frame
  glm::vec2 pointerPosition() const { return lastPointer_; }

  // "Is this point over a user-interface element": the UI layer answers.
  void setOverUiQuery(std::function<bool(glm::vec2)> query) { overUi_ = std::move(query); }
  bool isOverUi(glm::vec2 screenPosition) const { return overUi_ ? overUi_(screenPosition) : false; }
  bool isTouchOverUi(int index) const { return isOverUi(getTouch(index).position); }
  // Whether the UI took this finger when it went down (false for a finger that is not down).
  bool isOwnedByUi(int fingerId) const;

  // Script "press": the screen centre of the active UI element with that name, when there is one.
  void setPressResolver(std::function<std::optional<glm::vec2>(const std::string&)> resolver) {
    pressResolver_ = std::move(resolver);
  }
  std::optional<glm::vec2> resolvePress(const std::string& name) const {
    return pressResolver_ ? pressResolver_(name) : std::nullopt;
  }

 private:
  struct PendingTouch {
    int fingerId;
    TouchPhase phase;
    glm::vec2 position;
  };
  struct KeyState {
    bool down = false, held = false, up = false;
  };
  glm::vec2 screenSize_{1080.0f, 1920.0f};
  std::deque<PendingTouch> pending_;
  std::vector<Touch> touches_;
  std::deque<std::pair<Key, bool>> pendingKeys_;
  std::vector<int> handledFingers_;  // scratch, kept so steady frames do not allocate
  std::vector<Key> handledKeys_;
  KeyState keys_[static_cast<int>(Key::Count)];
  glm::vec2 lastPointer_{0.0f};
  std::function<bool(glm::vec2)> overUi_;
  std::function<std::optional<glm::vec2>(const std::string&)> pressResolver_;
};

}  // namespace platform
