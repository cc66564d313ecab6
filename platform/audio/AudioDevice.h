#pragma once
// The sound card: an SDL audio device pulling stereo float frames from a render function on SDL's
// audio thread. The only file that talks to SDL audio, so another build can swap it.
#include <memory>
#include <string>

namespace platform {

struct AudioDeviceDef {
  int sampleRate = 48000;  // asked for; the device may choose another
  int bufferFrames = 1024;
};

class AudioDevice {
 public:
  // Called on the audio thread with the device lock held: fill frames of interleaved stereo float.
  using RenderFn = void (*)(void* user, float* out, int frames);

  // Null when there is no usable device (no driver, opening failed, or the silent dummy driver);
  // that is normal on servers and is logged once at info level. The device starts paused.
  static std::unique_ptr<AudioDevice> open(const AudioDeviceDef& def, RenderFn render, void* user);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  int sampleRate() const { return sampleRate_; }
  const std::string& driver() const { return driver_; }
  void resume();
  // While locked the render function is not running: the game thread may touch the mixer.
  void lock();
  void unlock();

 private:
  AudioDevice() = default;
  static void callback(void* self, unsigned char* stream, int bytes);

  unsigned id_ = 0;
  int sampleRate_ = 0;
  std::string driver_;
  RenderFn render_ = nullptr;
  void* user_ = nullptr;
};

}  // namespace platform
