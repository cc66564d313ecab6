#pragma once
// A sound player on an object: one clip at a time that restarts when played again, plus any number of
// overlapping one-shots. Settings changed while playing apply to what is sounding.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceHandle.h"
#include "platform/audio/VoiceParams.h"
#include "platform/runtime/Component.h"

namespace platform {

class AudioGroup;
class AudioSystem;

struct AudioSourceDef {
  ClipPtr clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool playOnCreate = false;
  std::string group;
};

class AudioSource : public Component {
  PRECINCT_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  explicit AudioSource(ClipPtr clip, float volume = 1.0f) : clip_(std::move(clip)), volume_(volume) {}
  explicit AudioSource(const AudioSourceDef& def)
      : clip_(def.clip),
        volume_(def.volume),
        pitch_(def.pitch),
        loop_(def.loop),
        playOnCreate_(def.playOnCreate),
        group_(def.group) {}
  AudioSource(const AudioSource& other);  // settings only; a copy starts silent

  const ClipPtr& clip() const { return clip_; }
  // A stopped source plays the new clip at its next play(). A sounding one keeps sounding: the new clip takes
  // over at once from its start (the old one fades out under it) and isPlaying() stays true; the same clip
  // again changes nothing, and no clip silences it.
  void setClip(ClipPtr clip);
  float volume() const { return volume_; }
  void setVolume(float volume);  // 0 to 1
  float pitch() const { return pitch_; }
  void setPitch(float pitch);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  // Plays each time the source becomes active and enabled, the first time right after creation.
  bool playOnCreate() const { return playOnCreate_; }
  void setPlayOnCreate(bool play) { playOnCreate_ = play; }
  // The mixer group by name; empty plays straight to the master bus.
  const std::string& group() const { return group_; }
  void setGroup(std::string name);
  void setGroup(const AudioGroup* group);

  void play();  // from the start; a clip already sounding restarts
  void stop();  // the clip and the one-shots
  // The clip or any one-shot still sounding.
  bool isPlaying() const;
  // Plays clip once at volume × volumeScale, overlapping whatever this source plays.
  void playOneShot(const ClipPtr& clip, float volumeScale = 1.0f);

  void onEnable() override;
  void onDisable() override;

 private:
  struct OneShot {
    VoiceHandle voice;
    float scale;
  };
  AudioSystem* audio() const;
  VoiceParams params(float scale) const;
  void refresh();  // pushes the settings to the voices that sound
  void prune();

  ClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnCreate_ = false;
  std::string group_;
  VoiceHandle voice_;
  std::vector<OneShot> oneShots_;
};

}  // namespace platform
