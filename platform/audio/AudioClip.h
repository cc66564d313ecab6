#pragma once
// A sound held in memory: interleaved float PCM in [-1, 1] with its rate and channel count.
// Clips are immutable once made and shared by pointer between the game and the mixer thread.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
 public:
  // channels is 1 (mono) or 2 (stereo, interleaved left/right).
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::vector<float>& samples() const { return samples_; }
  int frames() const { return static_cast<int>(samples_.size()) / channels_; }
  double duration() const { return static_cast<double>(frames()) / sampleRate_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
