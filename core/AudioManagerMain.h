#pragma once
// The main scene's sound service: interface and result sounds asked for by name, one music track and
// effect clips handed over directly. Each named sound has its own player, so named sounds overlap.
#include <set>
#include <string>
#include <vector>

#include "core/SoundOutput.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

struct SoundClips {
  std::string clip;
  std::string clipName;
  float Volume = 1.0f;
  platform::Ref<SoundChannel> audioSource;
};

struct ClipsRandom {
  std::vector<std::string> clips;
  std::string clipName;
  float Volume = 1.0f;
  platform::Ref<SoundChannel> audioSource;
};

class AudioManagerMain : public platform::Component {
  PRECINCT_COMPONENT(AudioManagerMain)
 public:
  static platform::Ref<AudioManagerMain> instance;

  bool musicMuted = false;
  std::vector<SoundClips> soundClips;
  std::vector<ClipsRandom> clipsRandom;
  platform::Ref<SoundChannel> effectsSource;  // unset: made on this object at creation
  platform::Ref<SoundChannel> musicSource;    // unset: made on this object, looping musicClip
  std::string musicClip = "music";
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
  void DisableAudioLisner();
  void EnableAudioLisner();
  void PlaySingle(const std::string& clip);
  bool EffectSourceIsPlaying() const;
  void RandomizeSFX(const std::vector<std::string>& clips);

 private:
  SoundBackend* output() const;
  SoundClips* findSound(const std::string& name);
  ClipsRandom* findRandom(const std::string& name);
  void reportOnce(const std::string& what);
  std::set<std::string> reported_;
};

// The five sounds the game asks for by name (button, chest, spin; win and lose with variants).
void addMainSounds(AudioManagerMain& audio);
