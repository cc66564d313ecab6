/*
 * Turns a source's settings into voices on the AudioOutput and keeps hold of their handles. One
 * handle tracks the main clip, and a list tracks the one-shots, each with its own volume scale.
 * Setters store a value and then push it to the voices through refresh(). Enabling may start the
 * clip, and disabling stops everything. Handles are not cleared when a sound ends by itself, so
 * isPlaying() asks the output each time.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

namespace platform {

// The voice handles stay at their defaults, so stopping the copy cannot reach the voices of the
// original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      playOnCreate_(other.playOnCreate_),
      group_(other.group_) {}

// Warns once per process, not once per source. prune(), stop(), setClip() and isPlaying() look the
// system up directly, so they stay quiet without one.
AudioSystem* AudioSource::audio() const {
  AudioSystem* system = world().system<AudioSystem>();
  if (!system) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      log::warning("No AudioSystem in the world: sounds are not played");
    }
  }
  return system;
}

VoiceParams AudioSource::params(float scale) const {
  VoiceParams p;
  p.volume = volume_ * scale;
  p.pitch = pitch_;
  p.loop = loop_;
  // Asking for the group creates it on first use. When no bus is left the lookup gives null and
  // p.group keeps its default.
  if (!group_.empty()) {
    if (AudioSystem* system = audio()) {
      if (AudioGroup* g = system->group(group_)) p.group = g->index();
    }
  }
  return p;
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  refresh();
}

void AudioSource::setPitch(float pitch) {
  pitch_ = pitch;
  refresh();
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  refresh();
}

void AudioSource::setGroup(std::string name) {
  group_ = std::move(name);
  refresh();
}

void AudioSource::setGroup(const AudioGroup* group) { setGroup(group ? group->name() : std::string()); }

void AudioSource::refresh() {
  // A source that never played skips the lookup, so configuring it does not trigger the
  // missing-system warning.
  AudioSystem* system = voice_.valid() || !oneShots_.empty() ? audio() : nullptr;
  if (!system) return;
  system->output().update(voice_, params(1.0f));
  for (const OneShot& s : oneShots_) {
    VoiceParams p = params(s.scale);
    // params() copies the source's loop flag, which would keep a one-shot from ever ending.
    p.loop = false;
    system->output().update(s.voice, p);
  }
}

// Runs only when a new one-shot starts, which keeps the list from growing with finished sounds.
void AudioSource::prune() {
  AudioSystem* system = world().system<AudioSystem>();
  oneShots_.erase(
      std::remove_if(oneShots_.begin(), oneShots_.end(),
                     [&](const OneShot& s) { return !system || !system->output().isPlaying(s.voice); }),
      oneShots_.end());
}

void AudioSource::play() {
  if (!clip_) {
    log::warning(EngineLogItem::AudioSourceNoClip,
                 "AudioSource on " + object().name() + " has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) {
    log::warning(EngineLogItem::AudioSourceInactive,
                 "AudioSource on " + object().name() + " is inactive: " + clip_->name() + " not played");
    return;
  }
  // Traced before the system lookup, so a world without audio still records the request.
  trace::emit("sound", {{"clip", clip_->name()}});
  AudioSystem* system = audio();
  if (!system) return;
  system->output().stop(voice_);  // the old start fades out under the new one
  voice_ = system->output().play(clip_, params(1.0f));
}

void AudioSource::setClip(ClipPtr clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  AudioSystem* system = voice_.valid() ? world().system<AudioSystem>() : nullptr;
  if (!system || !system->output().isPlaying(voice_)) return;
  system->output().stop(voice_);
  // Cleared before the null check, so swapping to no clip leaves no old handle behind.
  voice_ = {};
  if (!clip_) return;
  trace::emit("sound", {{"clip", clip_->name()}, {"swap", true}});
  voice_ = system->output().play(clip_, params(1.0f));
}

void AudioSource::playOneShot(const ClipPtr& clip, float volumeScale) {
  if (!clip) {
    log::warning("AudioSource on " + object().name() + ": one-shot without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    log::warning(EngineLogItem::AudioSourceInactive,
                 "AudioSource on " + object().name() + " is inactive: " + clip->name() + " not played");
    return;
  }
  trace::emit("sound", {{"clip", clip->name()}});
  AudioSystem* system = audio();
  if (!system) return;
  prune();
  // The scale multiplies the source volume: 0.5 on a source at 0.8 plays at 0.4. It is stored with
  // the handle so refresh() can repeat the product.
  VoiceParams p = params(std::max(0.0f, volumeScale));
  p.loop = false;
  VoiceHandle voice = system->output().play(clip, p);
  if (voice.valid()) oneShots_.push_back(OneShot{voice, std::max(0.0f, volumeScale)});
}

void AudioSource::stop() {
  AudioSystem* system = world().system<AudioSystem>();
  if (system) {
    system->output().stop(voice_);
    for (const OneShot& s : oneShots_) system->output().stop(s.voice);
  }
  voice_ = {};
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  AudioSystem* system = world().system<AudioSystem>();
  if (!system) return false;
  if (system->output().isPlaying(voice_)) return true;
  for (const OneShot& s : oneShots_) {
    if (system->output().isPlaying(s.voice)) return true;
  }
  return false;
}

void AudioSource::onEnable() {
  if (playOnCreate_) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace platform
