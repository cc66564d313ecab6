/*
 * Turns SDL events into touches, key changes and window flags for the rest of the program. The
 * left mouse button acts as touch 0, and fingers get small reusable ids. Presses and releases are
 * pushed at once, but moves are held back and merged per id, so the caller has to call flush after
 * a batch of events for the remaining moves to arrive. Positions come out in drawable pixels with
 * the origin at the bottom left.
 */
#include "platform/window/EventTranslator.h"

#include <algorithm>

#include <SDL.h>

#include <glm/common.hpp>

#include "platform/runtime/Input.h"

namespace platform {

namespace {

// Leaves out unset when it returns false, so callers must check the result before reading the key.
bool mapKey(SDL_Keycode k, Key& out) {
  switch (k) {
    case SDLK_SPACE:
      out = Key::Space;
      return true;
    case SDLK_ESCAPE:
      out = Key::Escape;
      return true;
    case SDLK_AC_BACK:
      out = Key::Back;
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      out = Key::Enter;
      return true;
    case SDLK_LEFT:
      out = Key::Left;
      return true;
    case SDLK_RIGHT:
      out = Key::Right;
      return true;
    case SDLK_UP:
      out = Key::Up;
      return true;
    case SDLK_DOWN:
      out = Key::Down;
      return true;
    case SDLK_r:
      out = Key::R;
      return true;
    case SDLK_F1:
      out = Key::F1;
      return true;
    default:
      return false;
  }
}

}  // namespace

// Returns the lowest id not in use: with fingers 0 and 2 held, the next one gets 1. A held mouse
// button counts as id 0.
int EventTranslator::freeId() const {
  for (int id = 0;; ++id) {
    bool used = (mouseDown_ && id == 0) ||
                std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    if (!used) return id;
  }
}

// Forgets held presses without telling Input, so a caller that needs them ended must push Canceled
// first.
void EventTranslator::reset() {
  fingers_.clear();
  moves_.clear();
  mouseDown_ = false;
}

// Keeps one pending move per id, overwritten by the latest position, so many motion events in a
// batch reach Input as a single Moved.
void EventTranslator::queueMove(int id, glm::vec2 position) {
  for (Move& m : moves_) {
    if (m.id == id) {
      m.position = position;
      return;
    }
  }
  moves_.push_back({id, position});
}

// Sends a pending move ahead of the release, so Input sees Moved then Ended. Removing it matters
// too: a later flush would otherwise report a move for an id already lifted or reused.
void EventTranslator::flushFinger(Input& input, int id) {
  for (size_t i = 0; i < moves_.size(); ++i) {
    if (moves_[i].id == id) {
      input.pushTouch(id, TouchPhase::Moved, moves_[i].position);
      moves_.erase(moves_.begin() + static_cast<long>(i));
      return;
    }
  }
}

void EventTranslator::flush(Input& input) {
  for (const Move& m : moves_) input.pushTouch(m.id, TouchPhase::Moved, m.position);
  moves_.clear();
}

void EventTranslator::apply(const SDL_Event& e, Input& input, glm::vec2 windowSize, glm::vec2 drawableSize,
                            WindowEvents& events) {
  // Mouse events use window points, which can be larger than pixels. With an 800x600 window and a
  // 1600x1200 drawable, the scale is 2 and a mouse at (100, 50) becomes (200, 1100) after the y
  // flip. The minimum of 1 avoids dividing by zero for an empty window.
  glm::vec2 pointScale = drawableSize / glm::max(windowSize, glm::vec2(1.0f));
  auto mousePos = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x) * pointScale.x,
                     drawableSize.y - static_cast<float>(y) * pointScale.y);
  };
  // SDL gives finger positions as fractions from the top left: (0.25, 0.25) on 1600x1200 becomes
  // (400, 900).
  auto touchPos = [&](float nx, float ny) {
    return glm::vec2(nx * drawableSize.x, (1.0f - ny) * drawableSize.y);
  };
  switch (e.type) {
    case SDL_QUIT:
      events.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) events.quit = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
#ifdef __EMSCRIPTEN__
      // The page's visibility (another tab, the home screen, back): the browser's background and foreground.
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN) events.suspended = true;
      if (e.window.event == SDL_WINDOWEVENT_SHOWN) events.resumed = true;
#endif
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && heldFingers() > 0) {
        // A press cut short by losing focus must not stay held forever.
        moves_.clear();
        if (mouseDown_) input.pushTouch(0, TouchPhase::Canceled, input.pointerPosition());
        for (const Finger& f : fingers_) input.pushTouch(f.id, TouchPhase::Canceled, input.pointerPosition());
        // Comes after the loop that reads the fingers. A late release of a cancelled press then
        // matches no record and is ignored, so no Ended follows its Canceled.
        reset();
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      events.suspended = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      events.resumed = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      events.contextLost = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Skips mouse events that SDL synthesises from touches, which would otherwise report the
      // same press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
      if (!fingers_.empty()) break;  // a real touch is the pointer already
      mouseDown_ = true;
      input.pushTouch(0, TouchPhase::Began, mousePos(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      queueMove(0, mousePos(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      flushFinger(input, 0);
      input.pushTouch(0, TouchPhase::Ended, mousePos(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN: {
      // The reverse case: touches SDL makes from the mouse are already handled as mouse events.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int id = freeId();
      fingers_.push_back({static_cast<int64_t>(e.tfinger.fingerId), id});
      input.pushTouch(id, TouchPhase::Began, touchPos(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return f.sdlId == static_cast<int64_t>(e.tfinger.fingerId);
      });
      if (it == fingers_.end()) break;
      if (e.type == SDL_FINGERMOTION) {
        queueMove(it->id, touchPos(e.tfinger.x, e.tfinger.y));
        break;
      }
      flushFinger(input, it->id);
      input.pushTouch(it->id, TouchPhase::Ended, touchPos(e.tfinger.x, e.tfinger.y));
      // Frees the id for the next finger, and comes last because the iterator is used above.
      fingers_.erase(it);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k;
      if (e.key.repeat || !mapKey(e.key.keysym.sym, k)) break;
      input.pushKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    default:
      break;
  }
}

}  // namespace platform
