#pragma once
// A named mixer group ("normalMixer", "lowMixer"): one bus with its own volume and an optional
// low-pass, through which sources are routed. Owned by AudioSystem; pointers stay valid while it lives.
#include <string>

namespace platform {

class AudioOutput;

class AudioGroup {
 public:
  AudioGroup(AudioOutput& output, std::string name, int index)
      : output_(&output), name_(std::move(name)), index_(index) {}

  const std::string& name() const { return name_; }
  int index() const { return index_; }  // the mixer bus

  float volume() const { return volume_; }
  void setVolume(float volume);
  float lowPassHz() const { return lowPassHz_; }
  void setLowPass(float cutoffHz);  // 0 = off

 private:
  AudioOutput* output_;
  std::string name_;
  int index_;
  float volume_ = 1.0f;
  float lowPassHz_ = 0.0f;
};

}  // namespace platform
