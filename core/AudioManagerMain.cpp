#include "core/AudioManagerMain.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

platform::Ref<AudioManagerMain> AudioManagerMain::instance;

SoundBackend* AudioManagerMain::output() const {
  SoundOutput* sound = world().system<SoundOutput>();
  return sound ? &sound->backend() : nullptr;
}

void AudioManagerMain::reportOnce(const std::string& what) {
  if (reported_.insert(what).second) platform::log::warning(what);
}

void AudioManagerMain::onCreate() {
  if (instance && instance.get() != this) {
    world().destroy(object());
    return;
  }
  instance = this;
  if (!object().parent()) object().markSurviveSceneChange();
  SoundBackend* out = output();
  if (!out) {
    platform::log::warning("No sound output in this run: sounds are silent");
    return;
  }
  for (SoundClips& sound : soundClips) {
    SoundChannel& channel = out->addChannel(object());
    channel.setClip(sound.clip);
    channel.setVolume(sound.Volume);
    sound.audioSource = &channel;
  }
  for (ClipsRandom& sound : clipsRandom) {
    SoundChannel& channel = out->addChannel(object());
    channel.setVolume(sound.Volume);
    sound.audioSource = &channel;
  }
  if (!effectsSource) effectsSource = &out->addChannel(object());
  if (!musicSource) {
    SoundChannel& music = out->addChannel(object());
    music.setClip(musicClip);
    music.setLoop(true);
    music.setGroup(normalMixer);
    musicSource = &music;
  }
}

SoundClips* AudioManagerMain::findSound(const std::string& name) {
  for (SoundClips& sound : soundClips) {
    if (sound.clipName == name) return &sound;
  }
  platform::log::info("Sound " + name + " not Found");
  return nullptr;
}

ClipsRandom* AudioManagerMain::findRandom(const std::string& name) {
  for (ClipsRandom& sound : clipsRandom) {
    if (sound.clipName == name) return &sound;
  }
  platform::log::info("Sound " + name + " not Found");
  return nullptr;
}

void AudioManagerMain::Play(const std::string& name) {
  SoundClips* sound = findSound(name);
  if (!sound) return;
  platform::trace::emit("sound", {{"name", name}});
  if (SoundChannel* channel = sound->audioSource.get()) channel->play();
}

void AudioManagerMain::PlayRandomized(const std::string& name) {
  ClipsRandom* sound = findRandom(name);
  if (!sound) return;
  if (sound->clips.empty()) {
    reportOnce("Sound " + name + " has no variants; not played");
    return;
  }
  const int i = world().random().range(0, static_cast<int>(sound->clips.size()));
  platform::trace::emit("sound", {{"name", name}, {"clip", sound->clips[static_cast<size_t>(i)]}});
  if (SoundChannel* channel = sound->audioSource.get()) {
    channel->setClip(sound->clips[static_cast<size_t>(i)]);
    channel->play();
  }
}

void AudioManagerMain::StopSound(const std::string& name) {
  SoundClips* sound = findSound(name);
  if (!sound) return;
  if (SoundChannel* channel = sound->audioSource.get()) channel->stop();
}

void AudioManagerMain::PlayMainMusic() {
  if (SoundChannel* music = musicSource.get()) music->play();
}

void AudioManagerMain::StopMainMusic() {
  if (SoundChannel* music = musicSource.get()) music->stop();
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
  if (SoundChannel* music = musicSource.get()) music->setGroup(lowMixer);
}

void AudioManagerMain::SetnormalMixer() {
  if (SoundChannel* music = musicSource.get()) music->setGroup(normalMixer);
}

void AudioManagerMain::DisableAudioLisner() {
  if (SoundBackend* out = output()) out->setMasterVolume(0.0f);
}

void AudioManagerMain::EnableAudioLisner() {
  if (SoundBackend* out = output()) out->setMasterVolume(1.0f);
}

void AudioManagerMain::PlaySingle(const std::string& clip) {
  if (SoundChannel* effects = effectsSource.get()) effects->playOneShot(clip);
}

bool AudioManagerMain::EffectSourceIsPlaying() const {
  const SoundChannel* effects = effectsSource.get();
  return effects && effects->isPlaying();
}

void AudioManagerMain::RandomizeSFX(const std::vector<std::string>& clips) {
  if (clips.empty()) {
    reportOnce("RandomizeSFX was given no clips; nothing played");
    return;
  }
  SoundChannel* effects = effectsSource.get();
  if (!effects) return;
  platform::Random& random = world().random();
  const int i = random.range(0, static_cast<int>(clips.size()));
  effects->setPitch(random.range(lowPitchRange, highPitchRange));
  effects->setClip(clips[static_cast<size_t>(i)]);
  effects->play();
}

void addMainSounds(AudioManagerMain& audio) {
  audio.soundClips = {
      {"click", "button", 1.0f, {}},
      {"chest", "chest", 1.0f, {}},
      {"spin", "spin", 1.0f, {}},
  };
  audio.clipsRandom = {
      {{"win", "coin"}, "win", 1.0f, {}},
      {{"lose", "wrong"}, "lose", 1.0f, {}},
  };
}
