/*
 * Opens the default SDL output and passes its callback on to a plain render function. open()
 * starts the audio subsystem, rejects a missing or dummy driver, then opens a stereo float device
 * that stays paused until resume(). Each failure path undoes the subsystem start and returns null,
 * while a successful open leaves that to the destructor.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <cstring>

#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"

namespace platform {
namespace {

// The flag is shared by all failure reasons, so only the first one in the process is logged.
void logNoDeviceOnce(const std::string& why) {
  static bool logged = false;
  if (logged) return;
  logged = true;
  log::info(EngineLogItem::AudioNoDevice, "No sound device (" + why + "): sound runs silently");
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(const AudioDeviceDef& def, RenderFn render, void* user) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logNoDeviceOnce(SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  if (!driver || std::strcmp(driver, "dummy") == 0) {  // the dummy driver only burns time
    logNoDeviceOnce(driver ? "dummy driver" : "no driver");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }

  std::unique_ptr<AudioDevice> device(new AudioDevice());
  device->render_ = render;
  device->user_ = user;
  device->driver_ = driver;

  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = def.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(def.bufferFrames);
  want.callback = &AudioDevice::callback;
  // SDL keeps this raw pointer for the callback, so the object must stay at one address; it lives
  // on the heap and cannot be copied.
  want.userdata = device.get();
  SDL_AudioSpec have;
  // Any rate is fine (voices resample anyway); SDL converts format and channel count for us.
  device->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device->id_ == 0) {
    logNoDeviceOnce(SDL_GetError());
    // id_ is still 0, so the destructor skips its own quit and the subsystem is released exactly
    // once.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->sampleRate_ = have.freq;
  log::info("Sound device open: " + device->driver_ + ", " + std::to_string(have.freq) + " Hz");
  return device;
}

AudioDevice::~AudioDevice() {
  if (id_ != 0) {
    SDL_CloseAudioDevice(id_);  // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void AudioDevice::resume() { SDL_PauseAudioDevice(id_, 0); }
void AudioDevice::lock() { SDL_LockAudioDevice(id_); }
void AudioDevice::unlock() { SDL_UnlockAudioDevice(id_); }

void AudioDevice::callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<AudioDevice*>(self);
  // A frame is two floats, 8 bytes: a buffer of 8192 bytes asks for 1024 frames.
  int frames = bytes / static_cast<int>(sizeof(float) * 2);
  device->render_(device->user_, reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform
