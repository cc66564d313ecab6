/*
 * Takes over a sample buffer and trims it to whole frames.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>
#include <utility>

namespace platform {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  assert(sampleRate_ > 0 && (channels_ == 1 || channels_ == 2));
  // Seven stereo samples become six, so readers stepping by channel count never meet half a frame.
  samples_.resize(samples_.size() - samples_.size() % channels_);  // whole frames only
}

}  // namespace platform
