/*
 * Connects the world to the audio output: opens the device, steps the mix each frame when there is
 * none, and hands out groups and clips by name. Both lookups create what is missing and keep it
 * for later calls.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/SynthClips.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace platform {

AudioSystem::AudioSystem(World& world, const AudioSystemDef& def) : output_(def.output) {
  if (def.openDevice && !world.headless()) output_.openDevice(def.device);
}

// Closes the device before the members go; output_ is declared first and so is destroyed last.
AudioSystem::~AudioSystem() { output_.closeDevice(); }

void AudioSystem::beginFrame(World& world) {
  // The time since the last frame is what the silent mix has to catch up on.
  if (!output_.hasDevice()) output_.advance(world.time().unscaledDeltaTime);
}

void AudioSystem::setMasterVolume(float volume) { output_.setMasterVolume(std::clamp(volume, 0.0f, 1.0f)); }

AudioGroup* AudioSystem::findGroup(std::string_view name) const {
  for (const auto& g : groups_) {
    if (g->name() == name) return g.get();
  }
  return nullptr;
}

AudioGroup* AudioSystem::group(std::string_view name) {
  if (AudioGroup* g = findGroup(name)) return g;
  // Groups are never removed, so size plus one is always unused. With 16 buses the indices run
  // from 1 to 15.
  int index = static_cast<int>(groups_.size()) + 1;  // bus 0 is the master bus itself
  if (index >= output_.groupCapacity()) {
    if (!warnedGroups_) {
      warnedGroups_ = true;
      log::warning("No mixer bus left for group " + std::string(name) + ": it plays on the master bus");
    }
    return nullptr;
  }
  groups_.push_back(std::make_unique<AudioGroup>(output_, std::string(name), index));
  return groups_.back().get();
}

ClipPtr AudioSystem::clip(std::string_view name) {
  if (ClipPtr c = clips_.find(name)) return c;
  ClipPtr made = SynthClips::shared(name);
  // A failed lookup is not stored, so a clip registered later under that name is still found.
  if (made) clips_.add(made);
  return made;
}

}  // namespace platform
