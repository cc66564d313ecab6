/*
 * Times each frame from the end of the previous one with SDL's performance counter, holding it
 * back until the target interval has nearly passed.
 */
#include "platform/window/FramePacer.h"

#include <SDL.h>

namespace platform {

FramePacer::FramePacer(int fps) : freq_(SDL_GetPerformanceFrequency()) {
  setTargetFrameRate(fps);
  restart();
}

void FramePacer::setTargetFrameRate(int fps) { target_ = fps > 0 ? 1.0 / fps : 0.0; }

double FramePacer::now() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(freq_);
}

void FramePacer::restart() { last_ = now(); }

double FramePacer::endFrame() {
  double t = now();
  if (target_ > 0.0) {
    double wait = target_ - (t - last_);
    // At 60 fps with 10 ms used, wait is about 6.7 ms and the cast truncates 5.7 to a 5 ms sleep.
    if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
    while ((t = now()) - last_ < target_ - 0.0002) SDL_Delay(0);
  }
  double dt = t - last_;
  last_ = t;
  return dt;
}

}  // namespace platform
