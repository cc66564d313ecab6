#pragma once
// Names one voice started through AudioOutput; stays harmless after the voice has ended.
#include <cstdint>

namespace platform {

struct VoiceHandle {
  int slot = -1;
  uint32_t generation = 0;
  bool valid() const { return slot >= 0 && generation != 0; }
};

}  // namespace platform
