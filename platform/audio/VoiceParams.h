#pragma once
// What a playing voice is told: how loud, how fast, whether it wraps, and which group bus it feeds.

namespace platform {

struct VoiceParams {
  float volume = 1.0f;  // linear gain, 0 = silent
  float pitch = 1.0f;   // playback speed; 2 = an octave up and half as long
  bool loop = false;
  int group = 0;  // 0 = straight to the master bus
};

}  // namespace platform
