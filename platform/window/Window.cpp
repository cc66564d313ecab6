/*
 * Builds an SDL window with its GL context and tears both down again. create() sets the hints
 * before SDL video starts and the GL attributes before the window is made, because SDL reads them
 * at those points. makeContext() then makes the context current and tells the gpu layer its
 * dialect; recreateContext() runs it again with the definition kept in def_. A count shared by the
 * windows decides when SDL's video and event subsystems stop.
 */
#include "platform/window/Window.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include "platform/render/Gpu.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {
int gSdlUsers = 0;
}

std::unique_ptr<Window> Window::create(const WindowDef& asked) {
  WindowDef def = asked;
#ifdef __EMSCRIPTEN__
  def.gles = true;  // the browser's WebGL2 is GLES 3.0 only
  // SDL must not pause the page on its own (after each swap, in its waits): the loop yields once a frame.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
  // Mouse and touch arrive separately; the input translator merges them into one pointer.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, def.highDpi ? "0" : "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::error(std::string("window: SDL video does not start: ") + SDL_GetError());
    return nullptr;
  }
  // Counted before the Window exists: from here on an early return destroys w, and ~Window() takes
  // the count down again.
  ++gSdlUsers;
  std::unique_ptr<Window> w(new Window());
  w->def_ = def;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      def.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, def.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (def.hidden) flags |= SDL_WINDOW_HIDDEN;
  w->window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                def.height, flags);
  if (!w->window_) {
    log::error(std::string("window: cannot be created: ") + SDL_GetError());
    return nullptr;
  }
  if (!w->makeContext()) return nullptr;
  return w;
}

bool Window::makeContext() {
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    log::error(std::string("window: no GL context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  gpu::setDialect(def_.gles ? gpu::Dialect::Gles30 : gpu::Dialect::Gl33);
  gpu::setContextAlive(true);
  // Adaptive vsync first, plain vsync next; without either the pacer sleeps.
  vsync_ = def_.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  // A driver may start a context with vsync on, so turning it off has to be explicit.
  if (!def_.vsync) SDL_GL_SetSwapInterval(0);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  log::info(std::string("window: GL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));
  return true;
}

Window::~Window() {
  // The context goes before its window. Either can be null when create() gave up halfway, so each
  // is checked.
  if (context_) {
    gpu::setContextAlive(false);
    gpu::markContextLost();  // anything still holding GL names must not delete them later
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_) SDL_DestroyWindow(window_);
  // With two windows open the first destructor leaves the count at 1 and SDL video running for the
  // other.
  if (--gSdlUsers == 0) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The SDL window stays and only the context is replaced. If makeContext() fails to create one,
// context_ is null and the destructor skips the GL teardown.
bool Window::recreateContext() {
  if (context_) {
    gpu::setContextAlive(false);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  gpu::markContextLost();
  return makeContext();
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace platform
