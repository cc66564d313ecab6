#pragma once
// The software mixer: voices resampled by linear interpolation into group buses, then a master bus,
// written as interleaved stereo float. Pure maths on one thread; AudioOutput feeds it commands.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerCommand.h"
#include "platform/audio/VoiceParams.h"

namespace platform {

struct MixerDef {
  int sampleRate = 48000;
  int voices = 64;
  int groups = 16;             // group 0 is the plain master bus
  float rampSeconds = 0.005f;  // gain changes and stops glide this long so they never click
};

class Mixer {
 public:
  static constexpr int kChannels = 2;
  static constexpr int kBlockFrames = 256;
  static constexpr float kMinPitch = 1.0f / 64.0f;  // keeps a voice moving so it ends
  static constexpr float kMaxPitch = 16.0f;

  explicit Mixer(const MixerDef& def = {});

  int sampleRate() const { return sampleRate_; }
  void setSampleRate(int rate);  // before any output; voices keep their place in the clip
  int voiceCapacity() const { return static_cast<int>(voices_.size()); }
  int groupCapacity() const { return static_cast<int>(groups_.size()); }

  void apply(const MixerCommand& command);

  // Voice slots are chosen by the caller; generation tells apart successive voices of one slot.
  void start(int slot, uint32_t generation, ClipPtr clip, const VoiceParams& params);
  void update(int slot, uint32_t generation, const VoiceParams& params);
  void stop(int slot, uint32_t generation);  // fades out over the ramp
  void stopAll();
  // The generation sounding in slot (also while fading out), 0 when the slot is free.
  uint32_t occupant(int slot) const;
  bool audible(int slot) const;     // playing and not fading out
  double position(int slot) const;  // in clip frames

  void setGroupVolume(int group, float volume);
  void setGroupLowPass(int group, float cutoffHz);  // 0 switches the filter off
  void setMasterVolume(float volume);
  float masterVolume() const { return master_.target; }

  // Mixes the next frames into out (interleaved stereo, overwritten), clipped to [-1, 1].
  void render(float* out, int frames);

 private:
  struct Ramp {
    float value = 1.0f;
    float target = 1.0f;
    float step = 0.0f;
    void set(float to, int rampFrames);
    float next() {
      if (value != target) {
        value += step;
        if ((step > 0.0f && value >= target) || (step < 0.0f && value <= target)) value = target;
      }
      return value;
    }
    void skip(int frames) {  // as if next() ran frames times
      if (value == target) return;
      value += step * static_cast<float>(frames);
      if ((step > 0.0f && value >= target) || (step < 0.0f && value <= target)) value = target;
    }
  };
  struct Voice {
    ClipPtr clip;
    uint32_t generation = 0;
    double position = 0.0;  // clip frames
    double step = 1.0;      // clip frames per output frame
    float pitch = 1.0f;
    Ramp gain;
    bool loop = false;
    bool stopping = false;
    int group = 0;
  };
  struct Group {
    Ramp gain;
    float cutoffHz = 0.0f;
    float coefficient = 0.0f;  // one-pole low-pass, 0 = off
    float state[kChannels] = {0.0f, 0.0f};
    bool touched = false;
  };

  void renderBlock(float* out, int frames);
  void mixVoice(Voice& voice, float* bus, int frames);
  Voice* find(int slot, uint32_t generation);
  void retune(Voice& voice) const;
  void refilter(Group& group) const;

  int sampleRate_;
  float rampSeconds_;
  int rampFrames_;
  std::vector<Voice> voices_;
  std::vector<Group> groups_;
  std::vector<float> buses_;  // groups × kBlockFrames × kChannels
  Ramp master_;
};

}  // namespace platform
