#pragma once
// One change sent from the game thread to the mixer; applied in order at the start of a mix block.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceParams.h"

namespace platform {

struct MixerCommand {
  enum class Type : uint8_t { Start, Update, Stop, StopAll, GroupVolume, GroupLowPass, MasterVolume };
  Type type = Type::StopAll;
  int slot = 0;
  uint32_t generation = 0;  // which occupant of the slot the command means; stale ones are ignored
  VoiceParams params;
  float value = 0.0f;   // group volume, low-pass cut-off (Hz) or master volume
  ClipPtr clip;         // Start only
  uint64_t serial = 0;  // set by AudioOutput so the game side knows what the mixer has seen
};

}  // namespace platform
