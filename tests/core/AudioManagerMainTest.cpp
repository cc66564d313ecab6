// Named sounds: exact lookup, first match, variants, music toggle, master volume.
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "core/AudioManagerMain.h"
#include "platform/runtime/Log.h"

using namespace flowtest;

namespace {

struct AudioTest : ::testing::Test {
  SoundLog sounds;
  platform::World world;
  AudioManagerMain* audio = nullptr;
  void SetUp() override {
    platform::log::setStderrEnabled(false);
    world.addSystem<SoundOutput>(std::make_unique<RecordingSoundBackend>(sounds));
  }
  // Built like a scene sets it up: the lists are filled before the manager is created.
  void build(std::vector<SoundClips> named, std::vector<ClipsRandom> varied) {
    world.scenes().registerScene(0, "Main", [&](platform::World& w, platform::Scene&) {
      audio = &w.createObject("AudioManagerMain").addComponent<AudioManagerMain>();
      audio->soundClips = named;
      audio->clipsRandom = varied;
    });
    world.scenes().loadSceneNow(0);
  }
};

TEST_F(AudioTest, LookupIsExactAndTheFirstEntryWins) {
  build({{"click", "button", 0.5f, {}}, {"other", "button", 1.0f, {}}, {"chest", "chest", 1.0f, {}}}, {});
  platform::LogCapture log;
  audio->Play("Button");
  audio->StopSound("missing");
  audio->PlayRandomized("button");  // named sounds are not variant sounds
  EXPECT_TRUE(sounds.played.empty());
  EXPECT_TRUE(log.contains("Sound Button not Found"));
  EXPECT_TRUE(log.contains("Sound missing not Found"));
  EXPECT_TRUE(log.contains("Sound button not Found"));
  EXPECT_EQ(log.lines().front().level, platform::LogLevel::Info);

  audio->Play("button");
  audio->Play("button");
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"click", "click"}));
  auto* first = dynamic_cast<RecordingChannel*>(audio->soundClips[0].audioSource.get());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->volume, 0.5f);
  EXPECT_EQ(first->plays, 2);  // the same sound restarts on its own player
  EXPECT_NE(audio->soundClips[0].audioSource.get(), audio->soundClips[2].audioSource.get());
}

TEST_F(AudioTest, VariantsArePickedAtRandomAndAnEmptyListIsSkipped) {
  build({}, {{{"win", "coin"}, "win", 1.0f, {}}, {{}, "lose", 1.0f, {}}});
  for (int i = 0; i < 40; ++i) audio->PlayRandomized("win");
  int wins = 0, coins = 0;
  for (const std::string& clip : sounds.played) (clip == "win" ? wins : coins)++;
  EXPECT_EQ(wins + coins, 40);
  EXPECT_GT(wins, 0);
  EXPECT_GT(coins, 0);

  platform::LogCapture log;
  audio->PlayRandomized("lose");
  audio->PlayRandomized("lose");
  EXPECT_EQ(log.count("Sound lose has no variants; not played"), 1);
  EXPECT_EQ(sounds.played.size(), 40u);
}

TEST_F(AudioTest, MusicButtonTogglesAndClicksEachTime) {
  build({{"click", "button", 1.0f, {}}}, {});
  auto* music = dynamic_cast<RecordingChannel*>(audio->musicSource.get());
  ASSERT_NE(music, nullptr);
  music->play();
  audio->MusicButtonPressed();
  EXPECT_TRUE(audio->musicMuted);
  EXPECT_FALSE(music->isPlaying());
  audio->MusicButtonPressed();
  EXPECT_FALSE(audio->musicMuted);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "click"), 2);

  audio->SetLowMixer();
  EXPECT_EQ(music->group, "lowMixer");
  audio->SetnormalMixer();
  EXPECT_EQ(music->group, "normalMixer");
  audio->DisableAudioLisner();
  EXPECT_EQ(sounds.masterVolume, 0.0f);
  audio->EnableAudioLisner();
  EXPECT_EQ(sounds.masterVolume, 1.0f);
}

TEST_F(AudioTest, RandomizedEffectStaysInThePitchRange) {
  build({}, {});
  auto* effects = dynamic_cast<RecordingChannel*>(audio->effectsSource.get());
  ASSERT_NE(effects, nullptr);
  for (int i = 0; i < 50; ++i) {
    audio->RandomizeSFX({"shot", "stamp"});
    EXPECT_GE(effects->pitch, 0.95f);
    EXPECT_LE(effects->pitch, 1.05f);
  }
  platform::LogCapture log;
  audio->RandomizeSFX({});
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AudioTest, ASecondManagerRemovesItself) {
  build({}, {});
  platform::Object& second = world.createObject("AudioManagerMain");
  second.addComponent<AudioManagerMain>();
  world.step(kFrame);
  EXPECT_EQ(AudioManagerMain::instance.get(), audio);
  EXPECT_EQ(world.find("AudioManagerMain"), &audio->object());
  EXPECT_EQ(world.findComponents<AudioManagerMain>().size(), 1u);
}

}  // namespace
