#pragma once
// What the audio manager needs of the sound system: players added to an object, clips by name and the
// master volume. The engine's audio stands behind it in a run; tests record what would sound.
#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/System.h"

namespace platform {
class Object;
}

// One player on an object: one clip at a time that restarts when played again.
class SoundChannel : public platform::Component {
 public:
  virtual void setClip(const std::string& clipName) = 0;  // takes effect at the next play
  virtual void setVolume(float volume) = 0;
  virtual void setPitch(float pitch) = 0;
  virtual void setLoop(bool loop) = 0;
  virtual void setGroup(const std::string& mixerGroup) = 0;  // empty: straight to the master bus
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  virtual void playOneShot(const std::string& clipName) = 0;  // overlaps what the channel plays
};

// The engine side of the sound: adds players to objects and sets the master volume.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual SoundChannel& addChannel(platform::Object& owner) = 0;
  virtual void setMasterVolume(float volume) = 0;  // everything heard, music included; 0 to 1
  virtual float masterVolume() const = 0;
};

// The sound backend as a world system, so components find it with world().system<SoundOutput>().
class SoundOutput : public platform::System {
 public:
  explicit SoundOutput(std::unique_ptr<SoundBackend> backend) : backend_(std::move(backend)) {}
  const char* systemName() const override { return "sound"; }
  SoundBackend& backend() { return *backend_; }

 private:
  std::unique_ptr<SoundBackend> backend_;
};
