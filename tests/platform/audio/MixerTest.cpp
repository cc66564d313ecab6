#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestClips.h"

namespace {

using audiotest::constantClip;
using platform::Mixer;
using platform::MixerDef;
using platform::VoiceParams;

constexpr int kRamp = 240;  // 5 ms at 48 kHz

std::vector<float> pull(Mixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * Mixer::kChannels);
  m.render(out.data(), frames);
  return out;
}

TEST(Mixer, GainIsVoiceTimesGroupTimesMaster) {
  struct Case {
    float voice, group, master, expected;
  } cases[] = {
      {1.0f, 1.0f, 1.0f, 0.5f},  {0.5f, 1.0f, 1.0f, 0.25f},   {1.0f, 0.5f, 1.0f, 0.25f},
      {1.0f, 1.0f, 0.5f, 0.25f}, {0.5f, 0.5f, 0.5f, 0.0625f}, {0.0f, 1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    Mixer m;
    m.setGroupVolume(1, c.group);
    m.setMasterVolume(c.master);
    pull(m, kRamp);  // let the group and master glide to their levels
    m.start(0, 1, constantClip(0.5f, 4800), VoiceParams{c.voice, 1.0f, false, 1});
    std::vector<float> out = pull(m, 64);
    EXPECT_FLOAT_EQ(out[0], c.expected) << c.voice << " " << c.group << " " << c.master;
    EXPECT_FLOAT_EQ(out[63 * 2 + 1], c.expected);  // right channel carries a mono clip too
  }
}

TEST(Mixer, DurationFollowsPitchAndClipRate) {
  struct Case {
    int clipRate;
    float pitch;
    int frames;  // output frames until the voice ends
  } cases[] = {
      {48000, 1.0f, 1000}, {48000, 2.0f, 500}, {48000, 0.5f, 2000}, {24000, 1.0f, 2000}, {96000, 2.0f, 250}};
  for (const Case& c : cases) {
    Mixer m;
    m.start(0, 7, constantClip(0.1f, 1000, c.clipRate), VoiceParams{1.0f, c.pitch});
    pull(m, c.frames - 1);
    EXPECT_EQ(m.occupant(0), 7u) << c.clipRate << " x" << c.pitch;
    pull(m, 1);
    EXPECT_EQ(m.occupant(0), 0u) << c.clipRate << " x" << c.pitch;
  }
}

TEST(Mixer, HalfPitchInterpolatesBetweenSamples) {
  Mixer m;
  m.start(0, 1, audiotest::rampClip(100, 0.01f), VoiceParams{1.0f, 0.5f});
  std::vector<float> out = pull(m, 8);
  const float expected[] = {0.0f, 0.005f, 0.01f, 0.015f, 0.02f, 0.025f, 0.03f, 0.035f};
  for (int f = 0; f < 8; ++f) EXPECT_NEAR(out[static_cast<size_t>(f) * 2], expected[f], 1e-6f) << f;
}

TEST(Mixer, MasterVolumeZeroSilencesEveryGroup) {
  Mixer m;
  m.start(0, 1, constantClip(0.5f, 48000), VoiceParams{1.0f, 1.0f, true, 0});
  m.start(1, 1, constantClip(0.3f, 48000), VoiceParams{1.0f, 1.0f, false, 3});
  EXPECT_GT(pull(m, 16)[0], 0.7f);
  m.setMasterVolume(0.0f);
  pull(m, kRamp);  // the fade down
  for (float s : pull(m, 1024)) ASSERT_EQ(s, 0.0f);
  EXPECT_NE(m.occupant(0), 0u);  // silenced, not stopped: sound returns with the volume
  m.setMasterVolume(1.0f);
  pull(m, kRamp);
  EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.8f);
}

TEST(Mixer, GroupsMixIndependently) {
  Mixer m;
  m.setGroupVolume(2, 0.0f);
  pull(m, kRamp);
  m.start(0, 1, constantClip(0.25f, 4800), VoiceParams{1.0f, 1.0f, false, 1});
  m.start(1, 1, constantClip(0.5f, 4800), VoiceParams{1.0f, 1.0f, false, 2});
  EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.25f);  // group 2 muted, group 1 untouched

  // Rerouting a playing voice moves it to the other bus.
  m.update(1, 1, VoiceParams{1.0f, 1.0f, false, 1});
  EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.75f);
}

TEST(Mixer, GroupLowPassDullsHighFrequencies) {
  std::vector<float> nyquist(4800);
  for (size_t i = 0; i < nyquist.size(); ++i) nyquist[i] = i % 2 ? -0.5f : 0.5f;
  auto clip = std::make_shared<const platform::AudioClip>("hiss", 48000, 1, nyquist);
  Mixer m;
  m.setGroupLowPass(1, 400.0f);
  m.start(0, 1, clip, VoiceParams{1.0f, 1.0f, false, 1});
  m.start(1, 1, clip, VoiceParams{1.0f, 1.0f, false, 2});  // same sound on an unfiltered bus
  m.setGroupVolume(2, 0.0f);
  pull(m, 2048);
  float filtered = 0.0f;
  for (float s : pull(m, 64)) filtered = std::max(filtered, std::fabs(s));
  EXPECT_LT(filtered, 0.05f);
}

TEST(Mixer, OverlappingVoicesSumAndClip) {
  Mixer m;
  auto clip = constantClip(0.2f, 4800);
  m.start(0, 1, clip, VoiceParams{});
  pull(m, 100);
  m.start(1, 1, clip, VoiceParams{});  // the same clip again, while the first still sounds
  EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.4f);

  for (int i = 2; i < 10; ++i) m.start(i, 1, clip, VoiceParams{});
  EXPECT_FLOAT_EQ(pull(m, 1)[0], 1.0f);  // ten voices of 0.2 clip at full scale
}

TEST(Mixer, LoopWrapsSeamlessly) {
  Mixer m;
  m.start(0, 1, audiotest::rampClip(100, 0.001f), VoiceParams{1.0f, 1.0f, true});
  std::vector<float> out = pull(m, 1000);
  EXPECT_EQ(m.occupant(0), 1u);
  for (int f = 0; f < 800; f += 37) EXPECT_FLOAT_EQ(out[f * 2], out[(f + 100) * 2]) << f;
  // Between the last sample and the first, interpolation heads back to the start.
  Mixer half;
  half.start(0, 1, audiotest::rampClip(100, 0.001f), VoiceParams{1.0f, 0.5f, true});
  std::vector<float> h = pull(half, 200);
  EXPECT_NEAR(h[199 * 2], (0.099f + 0.0f) / 2.0f, 1e-6f);

  // Turning the loop off lets it run out.
  m.update(0, 1, VoiceParams{1.0f, 1.0f, false});
  pull(m, 100);
  EXPECT_EQ(m.occupant(0), 0u);
}

TEST(Mixer, StopFadesOutThenFreesTheSlot) {
  Mixer m;
  m.start(0, 3, constantClip(0.5f, 48000), VoiceParams{});
  pull(m, 10);
  m.stop(0, 3);
  EXPECT_FALSE(m.audible(0));
  EXPECT_EQ(m.occupant(0), 3u);  // still fading
  std::vector<float> fade = pull(m, kRamp + 1);
  EXPECT_GT(fade[0], 0.45f);
  EXPECT_LT(fade[static_cast<size_t>(kRamp - 2) * 2], 0.01f);
  EXPECT_EQ(m.occupant(0), 0u);
  for (float s : pull(m, 256)) ASSERT_EQ(s, 0.0f);
}

TEST(Mixer, StaleGenerationLeavesTheNewVoiceAlone) {
  Mixer m;
  m.start(0, 1, constantClip(0.5f, 4800), VoiceParams{});
  m.start(0, 2, constantClip(0.25f, 4800), VoiceParams{});  // the slot is reused
  m.stop(0, 1);
  m.update(0, 1, VoiceParams{0.0f});
  EXPECT_EQ(m.occupant(0), 2u);
  EXPECT_FLOAT_EQ(pull(m, 1)[0], 0.25f);
}

TEST(Mixer, StereoClipKeepsItsChannels) {
  auto clip = std::make_shared<const platform::AudioClip>("lr", 48000, 2,
                                                          std::vector<float>{0.1f, -0.3f, 0.1f, -0.3f});
  Mixer m;
  m.start(0, 1, clip, VoiceParams{});
  std::vector<float> out = pull(m, 1);
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  EXPECT_FLOAT_EQ(out[1], -0.3f);
}

TEST(Mixer, BadParametersStaySafe) {
  Mixer m;
  auto clip = constantClip(0.5f, 100);
  m.start(-1, 1, clip, VoiceParams{});
  m.start(999, 1, clip, VoiceParams{});
  m.start(0, 1, nullptr, VoiceParams{});
  m.start(1, 1, clip, VoiceParams{NAN, NAN, false, 77});  // unknown group plays on the master bus
  m.start(2, 1, clip, VoiceParams{-1.0f, -5.0f});
  std::vector<float> out = pull(m, 1);
  EXPECT_EQ(m.occupant(0), 0u);
  EXPECT_FLOAT_EQ(out[0], 0.0f);  // NaN and negative volumes read as silence
  EXPECT_NE(m.occupant(2), 0u);   // a negative pitch crawls forward at the slowest speed
}

}  // namespace
