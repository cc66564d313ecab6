/*
 * Plays the game's sounds by name through audio sources it creates on its own object. onCreate
 * claims the shared instance and gives each listed sound a source, so the lists and the music clip
 * must be filled before it runs; an entry added later has no source and stays silent. Named sounds
 * use their own sources, while one-off and randomized effects share effectsSource and music has a
 * looping one.
 */
#include "core/AudioManagerMain.h"

#include "core/LogItems.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SynthClips.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

using platform::AudioSource;

platform::Ref<AudioManagerMain> AudioManagerMain::instance;

// The set is keyed by the message text, so a repeated call logs once but a different sound's name
// still gets its own warning.
void AudioManagerMain::reportOnce(LogItem item, const std::string& what) {
  if (reported_.insert(what).second) gamelog::warning(item, what);
}

void AudioManagerMain::onCreate() {
  // A second manager destroys its object and returns before it makes sources, leaving the first in
  // charge.
  if (instance && instance.get() != this) {
    world().destroy(object());
    return;
  }
  instance = this;
  // Just a manager without a parent is marked; under a parent, its survival is left to that
  // parent.
  if (!object().parent()) object().markSurviveSceneChange();
  for (SoundClips& sound : soundClips) {
    sound.audioSource = &object().addComponent<AudioSource>(sound.clip, sound.Volume);
  }
  for (ClipsRandom& sound : clipsRandom) {
    // No clip yet: PlayRandomized picks one before each play.
    sound.audioSource = &object().addComponent<AudioSource>(nullptr, sound.Volume);
  }
  // Sources bound beforehand are kept, and then the music settings below aren't applied.
  if (!effectsSource) effectsSource = &object().addComponent<AudioSource>();
  if (!musicSource) {
    platform::AudioSourceDef music;
    music.clip = musicClip;
    music.loop = true;
    music.group = normalMixer;
    musicSource = &object().addComponent<AudioSource>(music);
  }
}

// The pointer leads into the vector and holds until soundClips is changed. If two entries share a
// name, the first wins.
SoundClips* AudioManagerMain::findSound(const std::string& name) {
  for (SoundClips& sound : soundClips) {
    if (sound.clipName == name) return &sound;
  }
  gamelog::info(LogItem::SoundNotFound, "Sound " + name + " not Found");
  return nullptr;
}

ClipsRandom* AudioManagerMain::findRandom(const std::string& name) {
  for (ClipsRandom& sound : clipsRandom) {
    if (sound.clipName == name) return &sound;
  }
  gamelog::info(LogItem::SoundNotFound, "Sound " + name + " not Found");
  return nullptr;
}

void AudioManagerMain::Play(const std::string& name) {
  SoundClips* sound = findSound(name);
  if (!sound) return;
  platform::trace::emit("sound", {{"name", name}});
  if (AudioSource* source = sound->audioSource.get()) source->play();
}

void AudioManagerMain::PlayRandomized(const std::string& name) {
  ClipsRandom* sound = findRandom(name);
  if (!sound) return;
  // Without this check the pick below would index an empty list. With two variants, i is 0 or 1.
  if (sound->clips.empty()) {
    reportOnce(LogItem::SoundHasNoVariants, "Sound " + name + " has no variants; not played");
    return;
  }
  const int i = world().random().range(0, static_cast<int>(sound->clips.size()));
  platform::trace::emit("sound", {{"name", name}, {"variant", i}});
  if (AudioSource* source = sound->audioSource.get()) {
    source->setClip(sound->clips[static_cast<size_t>(i)]);
    source->play();
  }
}

// Looks through soundClips alone, so a sound listed in clipsRandom can't be stopped by name here.
void AudioManagerMain::StopSound(const std::string& name) {
  SoundClips* sound = findSound(name);
  if (!sound) return;
  if (AudioSource* source = sound->audioSource.get()) source->stop();
}

void AudioManagerMain::PlayMainMusic() {
  if (AudioSource* music = musicSource.get()) music->play();
}

void AudioManagerMain::StopMainMusic() {
  if (AudioSource* music = musicSource.get()) music->stop();
}

void AudioManagerMain::MusicButtonPressed() {
  Play("button");
  if (musicMuted) {
    musicMuted = false;
    PlayMainMusic();
  } else {
    musicMuted = true;
    StopMainMusic();
  }
}

void AudioManagerMain::SetLowMixer() {
  if (AudioSource* music = musicSource.get()) music->setGroup(lowMixer);
}

void AudioManagerMain::SetnormalMixer() {
  if (AudioSource* music = musicSource.get()) music->setGroup(normalMixer);
}

// Does nothing if the world has no audio system.
void AudioManagerMain::setMasterVolume(float volume) {
  if (auto* audio = world().system<platform::AudioSystem>()) audio->setMasterVolume(volume);
}

void AudioManagerMain::DisableAudioListener() { setMasterVolume(0.0f); }

// Returns to full volume, not to whatever level was set before muting.
void AudioManagerMain::EnableAudioListener() { setMasterVolume(1.0f); }

void AudioManagerMain::PlaySingle(const platform::ClipPtr& clip) {
  if (AudioSource* effects = effectsSource.get()) effects->playOneShot(clip);
}

bool AudioManagerMain::EffectSourceIsPlaying() const {
  const AudioSource* effects = effectsSource.get();
  return effects && effects->isPlaying();
}

void AudioManagerMain::RandomizeSFX(const std::vector<platform::ClipPtr>& clips) {
  if (clips.empty()) {
    reportOnce(LogItem::RandomizeNoClips, "RandomizeSFX was given no clips; nothing played");
    return;
  }
  AudioSource* effects = effectsSource.get();
  if (!effects) return;
  platform::Random& random = world().random();
  const int i = random.range(0, static_cast<int>(clips.size()));
  // The new pitch and clip stay on the shared effects source after this call; nothing here puts
  // the old ones back.
  effects->setPitch(random.range(lowPitchRange, highPitchRange));
  effects->setClip(clips[static_cast<size_t>(i)]);
  effects->play();
}

// Replaces both lists outright. The empty last field of each entry is the source, which onCreate
// fills, so call this first.
void addMainSounds(AudioManagerMain& audio) {
  using platform::SynthClips;
  audio.soundClips = {
      {SynthClips::shared("click"), "button", 1.0f, {}},
      {SynthClips::shared("chest"), "chest", 1.0f, {}},
      {SynthClips::shared("spin"), "spin", 1.0f, {}},
  };
  audio.clipsRandom = {
      {{SynthClips::shared("win"), SynthClips::shared("coin")}, "win", 1.0f, {}},
      {{SynthClips::shared("lose"), SynthClips::shared("wrong")}, "lose", 1.0f, {}},
  };
  audio.musicClip = SynthClips::shared("music");
}
