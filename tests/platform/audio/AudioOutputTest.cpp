/*
 * Plays constant-level clips through an output with no open device and checks when each voice ends
 * and what the mix contains. Time moves only when a test calls advance() with seconds or pull()
 * with a buffer, and both also carry out the commands queued before them. A handle reports its
 * voice as stopped at once, while the slot behind it comes back only after the mix has run on.
 */
#include "platform/audio/AudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "AudioTestClips.h"
#include "platform/runtime/EngineLogItems.h"
#include "platform/runtime/Log.h"

namespace {

using audiotest::constantClip;
using platform::AudioOutput;
using platform::AudioOutputDef;
using platform::VoiceParams;

// The steps add up to 0.05, 0.0999 and 0.1001 s against a clip of 4800 / 48000 = 0.1 s, so the
// last two fall just on either side of its end.
TEST(AudioOutput, PlayingStateFollowsTheAdvancedTime) {
  AudioOutput out;
  auto voice = out.play(constantClip(0.5f, 4800), VoiceParams{});  // 0.1 s
  EXPECT_TRUE(out.isPlaying(voice));
  out.advance(0.05);
  EXPECT_TRUE(out.isPlaying(voice));
  out.advance(0.0499);
  EXPECT_TRUE(out.isPlaying(voice));
  out.advance(0.0002);
  EXPECT_FALSE(out.isPlaying(voice));
  EXPECT_EQ(out.voicesInUse(), 0);
}

TEST(AudioOutput, FrameTimesThatSplitSamplesAddUp) {
  AudioOutput out;
  auto voice = out.play(constantClip(0.5f, 48000), VoiceParams{});  // exactly 1 s
  // 59 steps come to about 0.983 s. The microsecond added to the last one outweighs the rounding
  // in 1/60, so the total is surely past one second.
  for (int i = 0; i < 59; ++i) out.advance(1.0 / 60.0);
  EXPECT_TRUE(out.isPlaying(voice));
  out.advance(1.0 / 60.0 + 1e-6);
  EXPECT_FALSE(out.isPlaying(voice));
}

TEST(AudioOutput, StopEndsAtOnceAndOldHandlesStayDead) {
  AudioOutput out;
  auto clip = constantClip(0.5f, 48000);
  auto first = out.play(clip, VoiceParams{});
  out.stop(first);
  EXPECT_FALSE(out.isPlaying(first));
  // Stopping fades the voice out instead of cutting it, so the mix has to run before the slot can
  // be used again.
  out.advance(0.1);  // fade done, slot free
  auto second = out.play(clip, VoiceParams{});
  out.stop(first);  // a stale handle must not touch whoever uses the slot now
  EXPECT_TRUE(out.isPlaying(second));
  EXPECT_FALSE(out.isPlaying(first));
  // A default handle refers to no voice.
  EXPECT_FALSE(out.isPlaying({}));
}

TEST(AudioOutput, PulledBufferCarriesCommandsInOrder) {
  AudioOutput out;
  // The volume is queued ahead of the play command, and that order has to survive: the sound must
  // already be silent in the first buffer.
  out.setMasterVolume(0.0f);
  out.play(constantClip(0.5f, 48000), VoiceParams{0.5f});
  std::vector<float> buf(2 * 512);
  out.pull(buf.data(), 512);
  // Samples are interleaved in stereo, so 2 * 511 is the left channel of the last of 512 frames.
  // Reading the last frame gives a volume change the whole buffer to settle.
  EXPECT_EQ(buf[2 * 511], 0.0f);
  EXPECT_EQ(out.masterVolume(), 0.0f);
  out.setMasterVolume(1.0f);
  out.pull(buf.data(), 512);
  // Clip level 0.5 times voice volume 0.5 times master volume 1 gives 0.25.
  EXPECT_FLOAT_EQ(buf[2 * 511], 0.25f);
}

TEST(AudioOutput, RunningOutOfVoicesDropsTheSoundAndWarnsOnce) {
  platform::log::setStderrEnabled(false);
  platform::LogCapture log;
  AudioOutputDef def;
  // With two voices, the third and fourth sounds both get invalid handles, but only one warning is
  // logged. The voices already sounding are not cut off to make room.
  def.mixer.voices = 2;
  AudioOutput out(def);
  auto clip = constantClip(0.5f, 48000, 48000, "horn");
  auto a = out.play(clip, VoiceParams{});
  auto b = out.play(clip, VoiceParams{});
  auto c = out.play(clip, VoiceParams{});
  auto d = out.play(clip, VoiceParams{});
  EXPECT_TRUE(out.isPlaying(a) && out.isPlaying(b));
  EXPECT_FALSE(c.valid() || d.valid());
  EXPECT_EQ(log.count(platform::EngineLogItem::AudioVoicesBusy), 1);
  out.stopAll();
  // Lets the fades of the stopped voices finish; after that a new sound gets a voice again.
  out.advance(0.01);
  EXPECT_TRUE(out.play(clip, VoiceParams{}).valid());
}

TEST(AudioOutput, DummyDriverMeansNoDeviceAndStillPulls) {
  platform::log::setStderrEnabled(false);
  // SDL reads the driver from the environment, so it has to be set before the device is opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // what CI machines without sound use
  platform::LogCapture log;
  AudioOutput out;
  EXPECT_FALSE(out.openDevice());
  // The second attempt fails as well and must not add another log line.
  EXPECT_FALSE(out.openDevice());
  EXPECT_FALSE(out.hasDevice());
  ASSERT_EQ(log.lines().size(), 1u);  // normal on servers: one info line, no warning
  EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Info);
  EXPECT_EQ(log.lines()[0].item, static_cast<platform::LogItemCode>(platform::EngineLogItem::AudioNoDevice));
  // 480 samples are 0.01 s, so advancing by 0.02 s ends the clip even though no device pulls the
  // mix.
  auto voice = out.play(constantClip(0.5f, 480), VoiceParams{});
  out.advance(0.02);
  EXPECT_FALSE(out.isPlaying(voice));
}

}  // namespace
