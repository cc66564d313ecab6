#pragma once
// The frame clock. Scaled values stand still while timeScale is 0; unscaled values keep running.

namespace platform {

// Accumulated frame times land a hair short of round values: waits and timers compare with this slack.
inline constexpr double kTimeTolerance = 1e-6;

struct Time {
  double time = 0.0;          // scaled seconds since start
  double unscaledTime = 0.0;  // real seconds since start
  float deltaTime = 0.0f;     // scaled frame time (the fixed step inside physics steps)
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.25f;  // longer frames (a stall, a suspended app) are clamped to this
  long long frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

}  // namespace platform
