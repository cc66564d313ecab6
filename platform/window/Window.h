#pragma once
// The SDL2 window with its GL context (3.3 core, or GLES 3.0 with gles set). Portrait by default;
// sizes are in window points, drawableSize() is in pixels (high-DPI aware).
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace platform {

struct WindowDef {
  std::string title = "Precinct";
  int width = 540;  // 9:16 portrait
  int height = 960;
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  bool highDpi = true;
  bool gles = false;    // ask for GLES 3.0 instead of GL 3.3 core
  bool hidden = false;  // benchmarks and tests
};

class Window {
 public:
  // Null (logged with SDL's reason) when no window or context can be made.
  static std::unique_ptr<Window> create(const WindowDef& def = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 size() const;          // points
  glm::ivec2 drawableSize() const;  // pixels
  void swap();
  bool vsync() const { return vsync_; }
  // After a lost context: make a new one and tell GPU objects to re-upload.
  bool recreateContext();
  SDL_Window* sdlWindow() const { return window_; }

 private:
  Window() = default;
  bool makeContext();
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  WindowDef def_;
  bool vsync_ = false;
};

}  // namespace platform
