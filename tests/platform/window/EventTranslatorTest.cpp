/*
 * Feeds hand-made SDL events through an EventTranslator and checks what reaches the Input and the
 * WindowEvents flags. The fixture's send translates one event, and frame then flushes the
 * translator and begins an input frame, so touches and keys are read after frame. Window flags are
 * set by send itself and can be read straight away. The translator, the input and the flags live
 * for a whole test, so later steps start from the fingers and keys that earlier ones left down.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/runtime/Input.h"
#include "platform/window/EventTranslator.h"

using namespace platform;

namespace {

// A 540x960-point window drawn at 2x: 1080x1920 pixels.
class EventTranslatorTest : public ::testing::Test {
 protected:
  void send(const SDL_Event& e) { tr.apply(e, input, {540, 960}, {1080, 1920}, events); }
  void frame() {
    // Flushing comes first, so that motion gathered since the last frame is part of the frame
    // about to begin.
    tr.flush(input);
    input.beginFrame();
  }
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    return e;
  }
  // Finger positions are fractions of the window measured from its top-left corner, unlike mouse
  // positions, which are in points.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  EventTranslator tr;
  Input input;
  WindowEvents events;
};

}  // namespace

TEST_F(EventTranslatorTest, MouseIsFingerZeroInBottomLeftPixels) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).fingerId, 0);
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
  // Points are doubled to pixels and y is turned over: 60 points from the top is 120 pixels, so
  // 1800 from the bottom.
  EXPECT_EQ(input.getTouch(0).position, glm::vec2(200, 1920 - 120));
  // Several motions in one frame arrive as one move to the last spot.
  send(mouse(SDL_MOUSEMOTION, 110, 60));
  send(mouse(SDL_MOUSEMOTION, 120, 70));
  frame();
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.getTouch(0).position, glm::vec2(240, 1920 - 140));
  send(mouse(SDL_MOUSEBUTTONUP, 120, 70));
  frame();
  EXPECT_TRUE(input.pointerUp());
  // The ended touch is reported for one frame and is gone in the next.
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(EventTranslatorTest, AClickSeenAsBothMouseAndTouchCountsOnce) {
  // A touch screen reports the finger and a synthesized mouse click; a mouse may be mirrored as a touch.
  send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
  // The same spot as the finger: 270 and 240 points are 540 and 480 pixels, as are 0.5 * 1080 and
  // 0.25 * 1920. The SDL_TOUCH_MOUSEID mark tells it apart from a real click.
  send(mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
  send(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.getTouch(0).position, glm::vec2(540, 1440));
  send(finger(SDL_FINGERUP, 1, 0.5f, 0.25f));
  send(mouse(SDL_MOUSEBUTTONUP, 270, 240, SDL_TOUCH_MOUSEID));
  frame();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_EQ(tr.heldFingers(), 0);
}

TEST_F(EventTranslatorTest, FingersTakeTheLowestFreeIds) {
  send(finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f));
  send(finger(SDL_FINGERDOWN, 200, 0.9f, 0.9f));
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.getTouch(0).fingerId, 0);
  EXPECT_EQ(input.getTouch(1).fingerId, 1);
  send(finger(SDL_FINGERUP, 100, 0.1f, 0.1f));
  frame();
  send(finger(SDL_FINGERDOWN, 300, 0.5f, 0.5f));
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  // Index and finger id differ here: the finger that stayed down keeps id 1 and has moved up to
  // index 0, so the newcomer is at index 1.
  EXPECT_EQ(input.getTouch(1).fingerId, 0) << "the freed id 0 is reused";
}

TEST_F(EventTranslatorTest, KeysAndWindowHappenings) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  send(key);
  key.key.repeat = 1;  // auto-repeat is not a new press
  send(key);
  frame();
  EXPECT_TRUE(input.getKeyDown(Key::Space));
  frame();
  EXPECT_FALSE(input.getKeyDown(Key::Space));
  // The down flag lasts one frame, while the held state stays because no key-up was sent.
  EXPECT_TRUE(input.getKey(Key::Space));

  struct Case {
    Uint32 type;
    Uint8 windowEvent;
    bool WindowEvents::*flag;
  };
  const Case cases[] = {{SDL_QUIT, 0, &WindowEvents::quit},
                        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, &WindowEvents::quit},
                        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, &WindowEvents::resized},
                        {SDL_APP_WILLENTERBACKGROUND, 0, &WindowEvents::suspended},
                        {SDL_APP_DIDENTERFOREGROUND, 0, &WindowEvents::resumed},
                        {SDL_RENDER_DEVICE_RESET, 0, &WindowEvents::contextLost}};
  for (const Case& c : cases) {
    // Cleared for each row, since two rows expect the same quit flag and the second would
    // otherwise pass on the first one's result.
    events = {};
    SDL_Event e{};
    e.type = c.type;
    e.window.event = c.windowEvent;
    send(e);
    EXPECT_TRUE(events.*c.flag) << c.type;
  }
}

TEST_F(EventTranslatorTest, LosingFocusCancelsAHeldPress) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  frame();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(e);
  frame();
  // The press ends as cancelled although no button-up event was sent, and the translator no longer
  // counts the finger as held.
  EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(tr.heldFingers(), 0);
}
