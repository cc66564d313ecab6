#pragma once
// Turns SDL events into the input model: the mouse and touch fingers become one set of fingers (the
// mouse is finger 0, touches take the lowest free ids), SDL's top-left points become bottom-left
// drawable pixels, and window-level happenings are reported to the loop.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;

namespace platform {

class Input;

struct WindowEvents {
  bool quit = false;
  bool resized = false;
  bool suspended = false;  // the app is going to the background
  bool resumed = false;
  bool contextLost = false;
};

class EventTranslator {
 public:
  // windowSize in points (mouse coordinates), drawableSize in pixels.
  void apply(const SDL_Event& event, Input& input, glm::vec2 windowSize, glm::vec2 drawableSize,
             WindowEvents& events);
  // Pushes the latest move of each finger; call after the frame's events. Moves are coalesced so a
  // fast mouse does not queue a backlog (the input model takes one event per finger per frame).
  void flush(Input& input);
  void reset();  // forget held fingers (focus lost, suspend)
  int heldFingers() const { return static_cast<int>(fingers_.size()) + (mouseDown_ ? 1 : 0); }

 private:
  struct Finger {
    int64_t sdlId;
    int id;
  };
  struct Move {
    int id;
    glm::vec2 position;
  };
  void queueMove(int id, glm::vec2 position);
  void flushFinger(Input& input, int id);
  std::vector<Move> moves_;
  int freeId() const;
  std::vector<Finger> fingers_;
  bool mouseDown_ = false;
};

}  // namespace platform
