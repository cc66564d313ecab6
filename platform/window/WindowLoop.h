#pragma once
// The windowed frame loop: SDL events into the world's input, one game frame, the world's render
// pass, an optional screenshot, the swap, and frame pacing. Suspends cleanly in the background.
#include <functional>
#include <string>

namespace platform {

class Window;
class World;

struct LoopDef {
  int targetFrameRate = 0;      // 0: the world's time().targetFrameRate
  float fixedDeltaTime = 0.0f;  // > 0: every frame advances exactly this (screenshots, replays)
  int maxFrames = 0;            // > 0: stop after this many frames
  std::string screenshotPath;   // written after frame screenshotFrame is drawn, then the loop stops
  int screenshotFrame = 1;
  // Called after each swap with the count of presented frames; false stops the loop.
  std::function<bool(int presented)> onPresented;
};

// frame(dt) steps the game (usually World::step) and returns false to stop. Returns 0, or 1 when a
// requested screenshot could not be written.
int runWindowLoop(Window& window, World& world, const std::function<bool(float)>& frame,
                  const LoopDef& def = {});

}  // namespace platform
