#pragma once
// The main scene's sound service: interface and result sounds asked for by name, one music track and
// effect clips handed over directly. Each named sound has its own audio source, so named sounds overlap.
#include <set>
#include <string>
#include <vector>

#include "core/LogItems.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

struct SoundClips {
  platform::ClipPtr clip;
  std::string clipName;
  float Volume = 1.0f;
  platform::Ref<platform::AudioSource> audioSource;
};

struct ClipsRandom {
  std::vector<platform::ClipPtr> clips;
  std::string clipName;
  float Volume = 1.0f;
  platform::Ref<platform::AudioSource> audioSource;
};

class AudioManagerMain : public platform::Component {
  PRECINCT_COMPONENT(AudioManagerMain)
 public:
  static platform::Ref<AudioManagerMain> instance;

  bool musicMuted = false;
  std::vector<SoundClips> soundClips;
  std::vector<ClipsRandom> clipsRandom;
  platform::Ref<platform::AudioSource> effectsSource;  // unset: made on this object at creation
  platform::Ref<platform::AudioSource> musicSource;    // unset: made on this object, looping musicClip
  platform::ClipPtr musicClip;
  float lowPitchRange = 0.95f;
  float highPitchRange = 1.05f;
  std::string normalMixer = "normalMixer";
  std::string lowMixer = "lowMixer";

  void onCreate() override;

  void Play(const std::string& name);
  void PlayRandomized(const std::string& name);
  void StopSound(const std::string& name);
  void PlayMainMusic();
  void StopMainMusic();
  void MusicButtonPressed();
  void SetLowMixer();
  void SetnormalMixer();
  void DisableAudioListener();
  void EnableAudioListener();
  void PlaySingle(const platform::ClipPtr& clip);
  bool EffectSourceIsPlaying() const;
  void RandomizeSFX(const std::vector<platform::ClipPtr>& clips);

 private:
  SoundClips* findSound(const std::string& name);
  ClipsRandom* findRandom(const std::string& name);
  void setMasterVolume(float volume);
  void reportOnce(LogItem item, const std::string& what);
  std::set<std::string> reported_;
};

// The sounds the game asks for by name (button, chest, spin; win and lose with variants) and the music.
void addMainSounds(AudioManagerMain& audio);
