#pragma once
// The engine's sound system: owns the mixer and the sound card, the clip registry and the mixer groups.
// Headless worlds open no device; whenever no device runs, the mix advances by each frame's real time so
// sources still finish on schedule.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioOutput.h"
#include "platform/runtime/System.h"

namespace platform {

struct AudioSystemDef {
  AudioOutputDef output;
  AudioDeviceDef device;
  bool openDevice = true;  // never in a headless world
};

class AudioSystem : public System {
 public:
  explicit AudioSystem(World& world, const AudioSystemDef& def = {});
  ~AudioSystem() override;

  const char* systemName() const override { return "audio"; }
  void beginFrame(World& world) override;

  // Everything the player hears, music included; 0 to 1.
  float masterVolume() const { return output_.masterVolume(); }
  void setMasterVolume(float volume);

  // The group of that name, made on first ask; null (and logged) once every bus is taken.
  AudioGroup* group(std::string_view name);
  AudioGroup* findGroup(std::string_view name) const;

  // The clip of that name: registered ones first, then the synthesized sounds; null when neither has it.
  ClipPtr clip(std::string_view name);
  AudioClips& clips() { return clips_; }

  AudioOutput& output() { return output_; }
  bool hasDevice() const { return output_.hasDevice(); }

 private:
  AudioOutput output_;
  AudioClips clips_;
  std::vector<std::unique_ptr<AudioGroup>> groups_;
  bool warnedGroups_ = false;
};

}  // namespace platform
