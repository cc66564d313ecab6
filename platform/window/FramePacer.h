#pragma once
// Holds frames to a target rate when vsync does not (no vsync, or a faster display): sleeps most of
// the remaining time, then yields for the last millisecond.
#include <cstdint>

namespace platform {

class FramePacer {
 public:
  explicit FramePacer(int targetFrameRate = 60);
  void setTargetFrameRate(int fps);  // <= 0: unpaced
  // Call once per frame after the swap; returns the seconds since the previous call.
  double endFrame();
  void restart();  // after a suspend: the next frame's time starts now

 private:
  double now() const;
  double target_ = 1.0 / 60.0;
  double last_ = 0.0;
  uint64_t freq_ = 1;
};

}  // namespace platform
