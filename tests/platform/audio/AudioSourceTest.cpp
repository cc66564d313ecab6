/*
 * Drives audio sources in a headless world, where nothing sounds on a device and the mix moves
 * along with the world's steps or with a direct pull. Tests either step the world to check how
 * long a source counts as playing, or pull samples through level() to read what is heard. A trace
 * observer collects the name of each clip that starts, which shows restarts and refused plays. The
 * clips have constant levels, so the expected mix is plain sums and products.
 */
#include <nlohmann/json.hpp>

#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioTestClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"

namespace {

using audiotest::constantClip;
using platform::AudioSource;
using platform::AudioSourceDef;
using platform::AudioSystem;

// One frame is 800 samples at 48 kHz, so a clip of 4800 samples lasts six frames.
constexpr float kFrame = 1.0f / 60.0f;

// The audio system is created from the world, so it has to be declared after it.
struct AudioSourceTest : ::testing::Test {
  AudioSourceTest() {
    platform::log::setStderrEnabled(false);
    // The observer gets a plain pointer to the list. The members exist by the time this body runs,
    // so the address is already valid.
    platform::trace::setObserver(
        [](void* user, const platform::trace::Fields& line) {
          if (line["event"] == "sound") static_cast<std::vector<std::string>*>(user)->push_back(line["clip"]);
        },
        &sounds);
  }
  // Runs before the members are destroyed. The list goes first and the world last, so an observer
  // still set could write into a dead list while the world shuts down.
  ~AudioSourceTest() override { platform::trace::setObserver(nullptr, nullptr); }

  AudioSource& source(const AudioSourceDef& def = {}) {
    return world.createObject("speaker").addComponent<AudioSource>(def);
  }
  // Left channel of the next frames of the mix.
  float level(int frames = 1) {
    // Pulling uses up mix time without stepping the world. With 300 frames, about 6 ms, volume
    // ramps and fades have settled by the returned last frame.
    std::vector<float> buf(static_cast<size_t>(frames) * 2);
    audio.output().pull(buf.data(), frames);
    return buf[static_cast<size_t>(frames - 1) * 2];
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }

  platform::World world;
  AudioSystem& audio = world.addSystem<AudioSystem>(world);
  std::vector<std::string> sounds;
};

TEST_F(AudioSourceTest, PlayRunsForTheClipLengthInFrameTime) {
  AudioSource& s = source({constantClip(0.5f, 4800, 48000, "bell")});  // 0.1 s = 6 frames
  s.play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(audio.hasDevice());  // headless worlds never open one
  // Five frames are 4000 of the 4800 samples; seven would be 5600. The exact end at six is left
  // unchecked.
  steps(5);
  EXPECT_TRUE(s.isPlaying());
  steps(2);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(sounds, std::vector<std::string>{"bell"});
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheStart) {
  AudioSource& s = source({constantClip(0.5f, 4800, 48000, "bell")});
  s.play();
  steps(4);
  s.play();  // 4 frames in: the clip begins again
  // Nine frames have passed since the first play(), more than the clip's six, so only a restart
  // explains that it still sounds.
  steps(5);
  EXPECT_TRUE(s.isPlaying());
  steps(2);
  EXPECT_FALSE(s.isPlaying());
  // A restart is traced as a new sound.
  EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowTheSourceVolume) {
  AudioSource& s = source({constantClip(0.1f, 48000, 48000, "music"), 0.5f});
  auto ding = constantClip(0.4f, 4800, 48000, "ding");
  s.play();
  s.playOneShot(ding);
  s.playOneShot(ding, 0.5f);
  EXPECT_EQ(audio.output().voicesInUse(), 3);
  // The source volume of 0.5 scales the clip and both one-shots; the second one-shot also has its
  // own factor, 0.4 * 0.5 = 0.2. Together that is 0.5 * 0.7 = 0.35.
  EXPECT_FLOAT_EQ(level(), 0.5f * (0.1f + 0.4f + 0.2f));
  s.setVolume(1.0f);  // the one-shots already sounding follow
  EXPECT_FLOAT_EQ(level(300), 0.1f + 0.4f + 0.2f);
  EXPECT_EQ(sounds, (std::vector<std::string>{"music", "ding", "ding"}));

  // Stops the one-shots along with the clip. All three voices are free once the pull below has run
  // their fades out.
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  level(300);
  EXPECT_EQ(audio.output().voicesInUse(), 0);
}

TEST_F(AudioSourceTest, OneShotAloneCountsAsPlaying) {
  // The source has no clip of its own, so isPlaying() can only be answering for the one-shot.
  AudioSource& s = source();
  s.playOneShot(constantClip(0.4f, 1600, 48000, "blip"));  // 2 frames
  EXPECT_TRUE(s.isPlaying());
  steps(3);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingUntilStopped) {
  // One lap is 480 samples, shorter than a single frame, so the loop wraps within each step.
  AudioSource& s = source({constantClip(0.5f, 480, 48000, "hum"), 1.0f, 1.0f, true});
  s.play();
  steps(120);
  EXPECT_TRUE(s.isPlaying());
  // Applies to the voice already sounding. At most 480 samples of the lap are left, so one frame
  // of 800 ends it.
  s.setLoop(false);  // it runs out at the end of the current lap
  steps(1);
  EXPECT_FALSE(s.isPlaying());
}

// A listener that changes what it hears while sounding must not fall silent or wait for a new play().
TEST_F(AudioSourceTest, SwappingTheClipOfASoundingSourceHandsOverAtOnce) {
  // The levels 0.2 and 0.6 tell which clip is heard; any leftover of the old one would show up in
  // the sum.
  auto calm = constantClip(0.2f, 48000, 48000, "calm");
  auto tense = constantClip(0.6f, 48000, 48000, "tense");
  AudioSource& s = source({calm, 1.0f, 1.0f, /*loop*/ true});
  s.play();
  EXPECT_FLOAT_EQ(level(300), 0.2f);

  s.setClip(tense);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(level(300), 0.6f);  // the old clip faded out under the new one
  s.setClip(tense);                   // the same clip again: no restart, no new sound
  EXPECT_EQ(sounds, (std::vector<std::string>{"calm", "tense"}));
  // 70 frames are about 1.17 s.
  steps(70);  // past the one-second clip: the swap kept the source's loop
  EXPECT_TRUE(s.isPlaying());

  // Clearing the clip of a sounding source stops it.
  s.setClip(nullptr);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(level(300), 0.0f);

  s.setClip(calm);  // a silent source only takes the clip for its next play()
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.clip(), calm);
  // Neither clearing the clip nor setting one on a silent source starts a sound.
  EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(AudioSourceTest, PitchShortensPlayback) {
  // Pitch 2 uses up 9600 samples in the time of 4800, which is six frames.
  AudioSource& s = source({constantClip(0.5f, 9600, 48000, "zip"), 1.0f, 2.0f});  // 0.2 s at double speed
  s.play();
  steps(5);
  EXPECT_TRUE(s.isPlaying());
  steps(2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, MasterVolumeSilencesEverythingAndComesBack) {
  // One source goes through a named group and the other has none, so the master volume is checked
  // on both routes.
  AudioSource& music =
      source({constantClip(0.25f, 48000, 48000, "music"), 1.0f, 1.0f, true, false, "normalMixer"});
  AudioSource& fx = source({constantClip(0.25f, 48000, 48000, "fx")});
  music.play();
  fx.play();
  audio.setMasterVolume(0.0f);
  EXPECT_EQ(audio.masterVolume(), 0.0f);
  EXPECT_EQ(level(300), 0.0f);
  EXPECT_TRUE(music.isPlaying() && fx.isPlaying());  // silenced, still running
  audio.setMasterVolume(1.0f);
  // Both sources are heard again without a new play(): 0.25 + 0.25 = 0.5.
  EXPECT_FLOAT_EQ(level(300), 0.5f);
}

TEST_F(AudioSourceTest, SourcesRouteThroughNamedGroups) {
  platform::AudioGroup* low = audio.group("lowMixer");
  platform::AudioGroup* normal = audio.group("normalMixer");
  ASSERT_TRUE(low && normal);
  EXPECT_NE(low->index(), normal->index());
  // Asking for a group by the same name gives the same object, so its pointer can be compared and
  // kept. findGroup() answers an unknown name with null.
  EXPECT_EQ(audio.group("lowMixer"), low);
  EXPECT_EQ(audio.findGroup("nope"), nullptr);

  // Only lowMixer is turned down, so the music on normalMixer keeps its full 0.5 until it is
  // rerouted. After that it is 0.5 * 0.2 = 0.1.
  low->setVolume(0.2f);
  AudioSource& music =
      source({constantClip(0.5f, 48000, 48000, "music"), 1.0f, 1.0f, true, false, "normalMixer"});
  music.play();
  EXPECT_FLOAT_EQ(level(300), 0.5f);
  music.setGroup(low);  // rerouted while it plays
  EXPECT_FLOAT_EQ(level(300), 0.1f);
}

TEST_F(AudioSourceTest, PlayOnCreateFollowsActivation) {
  platform::Object& o = world.createObject("radio");
  // The last two flags are loop and play on creation. Deactivating stops the sound, and activating
  // starts it again without a call to play().
  AudioSource& s =
      o.addComponent<AudioSource>(AudioSourceDef{constantClip(0.5f, 48000), 1.0f, 1.0f, true, true});
  EXPECT_TRUE(s.isPlaying());
  o.setActive(false);
  EXPECT_FALSE(s.isPlaying());
  o.setActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, InactiveOrClipLessSourcesRefuseAndSay) {
  platform::LogCapture log;
  AudioSource& s = source();
  // Each refusal has its own log item: first for the missing clip, then for a disabled source that
  // does have one. Refused plays leave no trace line.
  s.play();
  EXPECT_EQ(log.count(platform::EngineLogItem::AudioSourceNoClip), 1);
  s.setClip(constantClip(0.5f, 480, 48000, "bell"));
  s.setEnabled(false);
  s.play();
  EXPECT_EQ(log.count(platform::EngineLogItem::AudioSourceInactive), 1);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(sounds.empty());
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilentAndCopiesStartSilent) {
  AudioSource& s = source({constantClip(0.5f, 48000, 48000, "bell")});
  s.play();
  // The copy is made while the original sounds. It shares the clip but not the running voice.
  platform::Object& copy = world.instantiate(s.object());
  AudioSource* c = copy.getComponent<AudioSource>();
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(c->clip(), s.clip());
  world.destroy(s.object());
  // Gives the destruction and the voice's fade time to finish before the voices are counted.
  steps(2);
  EXPECT_EQ(audio.output().voicesInUse(), 0);
}

TEST_F(AudioSourceTest, SynthesizedClipsByName) {
  // Repeated requests return the same clip object, and names are case-sensitive.
  EXPECT_EQ(audio.clip("click"), audio.clip("click"));
  EXPECT_EQ(audio.clip("click")->name(), "click");
  EXPECT_EQ(audio.clip("Click"), nullptr);
  // The added clip takes over even though "click" has already been handed out; its 10 frames tell
  // the two apart.
  audio.clips().add(constantClip(0.1f, 10, 48000, "click"));  // a registered clip wins
  EXPECT_EQ(audio.clip("click")->frames(), 10);
}

}  // namespace
