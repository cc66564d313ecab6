#pragma once
// The game's sounds, made by code at start-up from oscillators, envelopes and noise. The same name
// always gives the same samples (seeded noise), so runs and tests are repeatable.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioClips;

class SynthClips {
 public:
  static constexpr int kSampleRate = 48000;

  // click pop coin win lose chest tick spin siren engine whoosh wrong stamp paper shot explosion music
  static const std::vector<std::string>& names();
  // Mono clip at kSampleRate; null for a name not in names().
  static ClipPtr make(std::string_view name);
  // The same clip, made once per run and shared (game thread only).
  static ClipPtr shared(std::string_view name);
  // siren, engine and music wrap without a seam and are meant to be looped.
  static bool loopable(std::string_view name);
  static void addAll(AudioClips& clips);
};

}  // namespace platform
