#include "platform/window/WindowLoop.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/render/Gpu.h"
#include "platform/render/Screenshot.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "platform/window/EventTranslator.h"
#include "platform/window/FramePacer.h"
#include "platform/window/Window.h"

namespace platform {

namespace {
#ifdef __EMSCRIPTEN__
// The page paces the loop: hand the frame back to the browser until its next animation frame (none
// arrive while the tab is hidden, so the game's time stands still there).
EM_ASYNC_JS(void, waitForBrowserFrame, (), { await new Promise(requestAnimationFrame); });
constexpr bool kBrowserPaced = true;
#else
void waitForBrowserFrame() {}
constexpr bool kBrowserPaced = false;
#endif
}  // namespace

int runWindowLoop(Window& window, World& world, const std::function<bool(float)>& frame, const LoopDef& def) {
  EventTranslator translator;
  FramePacer pacer(def.targetFrameRate > 0 ? def.targetFrameRate : world.time().targetFrameRate);
  bool suspended = false;
  float dt = 1.0f / 60.0f;
  int frames = 0;
  int result = 0;
  while (!world.quitRequested()) {
    WindowEvents ev;
    glm::vec2 points = window.size(), pixels = window.drawableSize();
    SDL_Event e;
    // In the background, block on events instead of spinning (the page: wait for its next frame below).
    while (suspended && !kBrowserPaced ? SDL_WaitEventTimeout(&e, 100) : SDL_PollEvent(&e)) {
      translator.apply(e, world.input(), points, pixels, ev);
      if (ev.suspended) {
        suspended = true;
        ev.suspended = false;
        translator.reset();
        world.input().clear();
        log::info("window: suspended");
        trace::emit("suspended");
      }
      if (ev.resumed) break;
      if (ev.quit) break;
    }
    translator.flush(world.input());
    if (ev.quit) {
      world.requestQuit();  // closing the window ends the game, whoever asks next
      break;
    }
    if ((ev.resumed && suspended) || ev.contextLost) {
      suspended = false;
      if (ev.contextLost || !SDL_GL_GetCurrentContext()) {
        log::warning("window: GL context lost; rebuilding GPU resources");
        if (!window.recreateContext()) return 1;
      }
      pacer.restart();
      // The frame that waited through the background counts as one frame: the game's time stood still.
      dt = 1.0f /
           static_cast<float>(def.targetFrameRate > 0 ? def.targetFrameRate : world.time().targetFrameRate);
      log::info("window: resumed");
      trace::emit("resumed");
    }
    if (suspended) {
      waitForBrowserFrame();  // a hidden page gets none: the loop sleeps until it shows again
      continue;
    }
    int fps = def.targetFrameRate > 0 ? def.targetFrameRate : world.time().targetFrameRate;
    pacer.setTargetFrameRate(
        (def.fixedDeltaTime > 0.0f && !def.screenshotPath.empty()) || kBrowserPaced ? 0 : fps);
    world.input().setScreenSize(glm::vec2(window.drawableSize()));
    if (!frame(def.fixedDeltaTime > 0.0f ? def.fixedDeltaTime : dt)) break;
    world.render();
    ++frames;
    if (!def.screenshotPath.empty() && frames >= def.screenshotFrame) {
      glm::ivec2 size = window.drawableSize();
      if (!captureScreenshot(def.screenshotPath, size.x, size.y)) result = 1;
      break;
    }
    window.swap();
    if (def.onPresented && !def.onPresented(frames)) break;
    if (kBrowserPaced) waitForBrowserFrame();
    dt = static_cast<float>(pacer.endFrame());
    if (def.maxFrames > 0 && frames >= def.maxFrames) break;
  }
  return result;
}

}  // namespace platform
