/*
 * Limits volume to 0–1 and cutoff to zero or more, remembers the result and forwards it to the
 * output under this group's index.
 */
#include "platform/audio/AudioGroup.h"

#include <algorithm>

#include "platform/audio/AudioOutput.h"

namespace platform {

void AudioGroup::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  output_->setGroupVolume(index_, volume_);
}

void AudioGroup::setLowPass(float cutoffHz) {
  lowPassHz_ = std::max(0.0f, cutoffHz);
  output_->setGroupLowPass(index_, lowPassHz_);
}

}  // namespace platform
