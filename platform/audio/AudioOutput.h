#pragma once
// The game thread's side of the mixer. Commands travel to the mixer through a lock-free queue and
// the mixer publishes which voices still sound; with a device SDL's thread pulls the mix, without one
// the owner advances it by the frame time (or pulls it in tests) so playback state still moves.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/MixerCommand.h"
#include "platform/audio/SpscQueue.h"
#include "platform/audio/VoiceHandle.h"
#include "platform/audio/VoiceParams.h"

namespace platform {

struct AudioOutputDef {
  MixerDef mixer;
  int queueCapacity = 1024;
};

class AudioOutput {
 public:
  explicit AudioOutput(const AudioOutputDef& def = {});
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the sound card; false (logged once, at info level) when there is none. Harmless twice.
  bool openDevice(const AudioDeviceDef& def = {});
  void closeDevice();
  bool hasDevice() const { return device_ != nullptr; }
  int sampleRate() const { return sampleRate_; }

  // An invalid handle when every voice is busy (logged once) or the clip is empty.
  VoiceHandle play(ClipPtr clip, const VoiceParams& params);
  void update(VoiceHandle voice, const VoiceParams& params);
  void stop(VoiceHandle voice);
  void stopAll();
  // True from play() until the clip ends or stop(): a started voice counts even before the mixer ran.
  bool isPlaying(VoiceHandle voice) const;
  int voicesInUse() const;

  void setMasterVolume(float volume);
  float masterVolume() const { return masterVolume_; }
  void setGroupVolume(int group, float volume);
  void setGroupLowPass(int group, float cutoffHz);
  int groupCapacity() const { return groupCapacity_; }

  // Without a device: mix and discard the given time, carrying the fraction of a frame over.
  void advance(double seconds);
  // Without a device: mix frames of interleaved stereo into out (tests listen here).
  void pull(float* out, int frames);

 private:
  struct Slot {
    uint32_t generation = 0;
    uint64_t startSerial = 0;
    uint64_t lastSerial = 0;
    bool wanted = false;  // started and not stopped by the game
  };

  static void renderCallback(void* self, float* out, int frames);
  void render(float* out, int frames);  // the audio side: commands, mix, publish
  void drainAndPublish();
  void send(MixerCommand command);
  bool slotFree(int slot, uint64_t applied) const;

  Mixer mixer_;
  SpscQueue<MixerCommand> queue_;
  std::vector<std::atomic<uint32_t>> occupants_;  // mixer → game: who sounds in each slot
  std::atomic<uint64_t> applied_{0};              // mixer → game: last command serial applied
  std::vector<Slot> slots_;
  std::vector<float> scratch_;
  std::unique_ptr<AudioDevice> device_;
  uint64_t serial_ = 0;
  uint32_t nextGeneration_ = 1;
  int cursor_ = 0;
  int sampleRate_;
  int groupCapacity_;
  float masterVolume_ = 1.0f;
  double carry_ = 0.0;
  bool warnedBusy_ = false;
};

}  // namespace platform
