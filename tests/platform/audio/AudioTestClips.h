#pragma once
// Tiny clips whose samples make the mixer's output easy to predict.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace audiotest {

inline platform::ClipPtr constantClip(float value, int frames, int rate = 48000, std::string name = "dc") {
  return std::make_shared<const platform::AudioClip>(std::move(name), rate, 1,
                                                     std::vector<float>(static_cast<size_t>(frames), value));
}

// 0, 1, 2, … scaled by step: linear interpolation lands exactly between neighbours.
inline platform::ClipPtr rampClip(int frames, float step) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = static_cast<float>(i) * step;
  return std::make_shared<const platform::AudioClip>("ramp", 48000, 1, std::move(s));
}

}  // namespace audiotest
