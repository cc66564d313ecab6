// Named sounds: exact lookup, first match, variants, music toggle, mixer groups, master volume.
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "core/AudioManagerMain.h"
#include "core/LogItems.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Log.h"

using namespace flowtest;
using platform::AudioClip;
using platform::AudioSource;
using platform::ClipPtr;

namespace {

ClipPtr clip(const std::string& name) {
  return std::make_shared<AudioClip>(name, 48000, 1, std::vector<float>(4800, 0.1f));  // 0.1 s
}

struct AudioTest : ::testing::Test {
  platform::World world;
  platform::AudioSystem* system = nullptr;
  AudioManagerMain* audio = nullptr;
  ClipPtr click = clip("click"), other = clip("other"), chest = clip("chest");
  void SetUp() override {
    platform::log::setStderrEnabled(false);
    // SetUp adds the audio system before a test calls build(), so the manager's sources are made
    // in a world that already has an output.
    system = &world.addSystem<platform::AudioSystem>(world);
  }
  // Built like a scene sets it up: the lists are filled before the manager is created.
  void build(std::vector<SoundClips> named, std::vector<ClipsRandom> varied) {
    // The callback refers to build()'s own parameters, so Main has to load before build() returns.
    // loadSceneNow does that, and audio is set by the time a test uses it. Loading scene 0 again
    // later would read lists that no longer exist.
    world.scenes().registerScene(0, "Main", [&](platform::World& w, platform::Scene&) {
      audio = &w.createObject("AudioManagerMain").addComponent<AudioManagerMain>();
      audio->soundClips = named;
      audio->clipsRandom = varied;
      audio->musicClip = clip("music");
    });
    world.scenes().loadSceneNow(0);
  }
};

TEST_F(AudioTest, LookupIsExactAndTheFirstEntryWins) {
  // Both "button" entries differ in clip and volume, so finding click at 0.5 proves that the first
  // one answered.
  build({{click, "button", 0.5f, {}}, {other, "button", 1.0f, {}}, {chest, "chest", 1.0f, {}}}, {});
  // Created after build(), so the count covers just the three failed lookups.
  platform::LogCapture log;
  TraceRecorder trace;
  audio->Play("Button");
  audio->StopSound("missing");
  audio->PlayRandomized("button");  // named sounds are not variant sounds
  EXPECT_TRUE(trace.soundNames().empty());
  for (const auto& sound : audio->soundClips) EXPECT_FALSE(sound.audioSource->isPlaying());
  EXPECT_EQ(log.count(LogItem::SoundNotFound), 3);  // "Button", "missing" and "button"
  EXPECT_EQ(log.lines().front().level, platform::LogLevel::Info);

  audio->Play("button");
  AudioSource& first = *audio->soundClips[0].audioSource;
  EXPECT_TRUE(first.isPlaying());
  EXPECT_EQ(first.clip(), click);
  EXPECT_EQ(first.volume(), 0.5f);
  EXPECT_FALSE(audio->soundClips[1].audioSource->isPlaying());
  audio->Play("chest");  // another named sound overlaps on its own source
  EXPECT_TRUE(first.isPlaying());
  EXPECT_TRUE(audio->soundClips[2].audioSource->isPlaying());
  // The recorder was already listening during the failed calls, so this exact list also shows that
  // they left no sound event behind.
  EXPECT_EQ(trace.soundNames(), (std::vector<std::string>{"button", "chest"}));
}

TEST_F(AudioTest, VariantsArePickedAtRandomAndAnEmptyListIsSkipped) {
  const ClipPtr win = clip("win"), coin = clip("coin");
  build({}, {{{win, coin}, "win", 1.0f, {}}, {{}, "lose", 1.0f, {}}});
  int wins = 0, coins = 0;
  // With an even pick between two clips, the chance that 40 draws miss one of them is 2 / 2^40, so
  // the two counts below do not fail by bad luck.
  for (int i = 0; i < 40; ++i) {
    audio->PlayRandomized("win");
    (audio->clipsRandom[0].audioSource->clip() == win ? wins : coins)++;
  }
  EXPECT_GT(wins, 0);
  EXPECT_GT(coins, 0);

  platform::LogCapture log;
  audio->PlayRandomized("lose");
  // The repeat is there to show that the missing variants are reported once per sound, not once
  // per call.
  audio->PlayRandomized("lose");
  EXPECT_EQ(log.count(LogItem::SoundHasNoVariants), 1);
  EXPECT_FALSE(audio->clipsRandom[1].audioSource->isPlaying());
}

TEST_F(AudioTest, MusicButtonTogglesAndClicksEachTime) {
  build({{click, "button", 1.0f, {}}}, {});
  TraceRecorder trace;
  AudioSource& music = *audio->musicSource;
  EXPECT_TRUE(music.loop());
  // The music has to be running first, or the first press would have nothing to stop and the check
  // after it would prove nothing.
  audio->PlayMainMusic();
  audio->MusicButtonPressed();
  EXPECT_TRUE(audio->musicMuted);
  EXPECT_FALSE(music.isPlaying());
  audio->MusicButtonPressed();
  EXPECT_FALSE(audio->musicMuted);
  EXPECT_TRUE(music.isPlaying());
  // One click per press, for muting as well as unmuting. PlayMainMusic adds no named sound of its
  // own.
  EXPECT_EQ(trace.soundNames(), (std::vector<std::string>{"button", "button"}));

  audio->SetLowMixer();
  EXPECT_EQ(music.group(), "lowMixer");
  audio->SetnormalMixer();
  EXPECT_EQ(music.group(), "normalMixer");
  // The listener switch shows up in the system's master volume, which goes from 1 to 0 and back.
  audio->DisableAudioListener();
  EXPECT_EQ(system->masterVolume(), 0.0f);
  audio->EnableAudioListener();
  EXPECT_EQ(system->masterVolume(), 1.0f);
}

TEST_F(AudioTest, EffectsOverlapAndRandomizedPitchStaysInRange) {
  build({}, {});
  AudioSource& effects = *audio->effectsSource;
  audio->PlaySingle(clip("stamp"));
  EXPECT_TRUE(audio->EffectSourceIsPlaying());
  const std::vector<ClipPtr> shots = {clip("shot"), clip("paper")};
  // The pitch is drawn anew on each call, so 50 draws test the limits of 5 % either way.
  for (int i = 0; i < 50; ++i) {
    audio->RandomizeSFX(shots);
    EXPECT_GE(effects.pitch(), 0.95f);
    EXPECT_LE(effects.pitch(), 1.05f);
  }
  platform::LogCapture log;
  audio->RandomizeSFX({});
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioTest, ASecondManagerRemovesItself) {
  build({}, {});
  platform::Object& second = world.createObject("AudioManagerMain");
  second.addComponent<AudioManagerMain>();
  // The removal is checked after a frame, while the registration must still point to the first
  // manager.
  world.step(kFrame);
  EXPECT_EQ(AudioManagerMain::instance.get(), audio);
  EXPECT_EQ(world.findComponents<AudioManagerMain>().size(), 1u);
}

}  // namespace
