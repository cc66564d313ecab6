// The real device path, through SDL's disk driver: the mix runs on SDL's audio thread and lands in a file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "AudioTestClips.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

namespace {

using platform::AudioOutput;
using platform::VoiceParams;

struct DiskDevice : ::testing::Test {
  DiskDevice() {
    platform::log::setStderrEnabled(false);
    path = ::testing::TempDir() + "audio_disk_" + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  }
  ~DiskDevice() override {
    std::remove(path.c_str());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // Polls until the predicate holds; a guard against hanging, not a speed check.
  template <class Pred>
  static bool waitFor(Pred pred) {
    for (int i = 0; i < 500 && !pred(); ++i) SDL_Delay(10);
    return pred();
  }
  std::vector<float> written() const {
    std::vector<float> samples;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      float buf[4096];
      size_t n;
      while ((n = std::fread(buf, sizeof(float), 4096, f)) > 0) samples.insert(samples.end(), buf, buf + n);
      std::fclose(f);
    }
    return samples;
  }
  std::string path;
};

TEST_F(DiskDevice, ThreadedMixReachesTheDeviceAndEnds) {
  AudioOutput out;
  ASSERT_TRUE(out.openDevice()) << SDL_GetError();
  auto voice = out.play(audiotest::constantClip(0.25f, out.sampleRate() / 10), VoiceParams{});  // 0.1 s
  EXPECT_TRUE(out.isPlaying(voice));  // before the audio thread has even seen it
  EXPECT_TRUE(waitFor([&] { return !out.isPlaying(voice); }));
  out.closeDevice();

  int loud = 0;
  for (float s : written()) loud += std::fabs(s - 0.25f) < 1e-6f ? 1 : 0;
  EXPECT_EQ(loud, out.sampleRate() / 10 * 2);  // every frame of the clip, both channels, exactly once
}

TEST_F(DiskDevice, BusyGameThreadNeverLosesACommand) {
  platform::AudioOutputDef def;
  def.queueCapacity = 16;  // fills long before the audio thread comes round
  AudioOutput out(def);
  ASSERT_TRUE(out.openDevice()) << SDL_GetError();
  auto clip = audiotest::constantClip(0.1f, 48000);
  for (int i = 0; i < 300; ++i) {
    auto v = out.play(clip, VoiceParams{});
    out.update(v, VoiceParams{0.5f});
    if (i % 3 != 0) out.stop(v);
  }
  out.stopAll();
  EXPECT_TRUE(waitFor([&] { return out.voicesInUse() == 0; }));
  out.closeDevice();
}

TEST_F(DiskDevice, WindowedWorldPlaysSourcesOnTheDevice) {
  platform::World world(platform::WorldDef{1, false});
  auto& audio = world.addSystem<platform::AudioSystem>(world);
  ASSERT_TRUE(audio.hasDevice());
  auto& source = world.createObject("speaker").addComponent<platform::AudioSource>(audio.clip("coin"));
  source.play();
  for (int i = 0; i < 3; ++i) world.step(0.25f);  // more frame time than the clip lasts…
  EXPECT_TRUE(source.isPlaying());                // …but only the device moves the sound along
  EXPECT_TRUE(waitFor([&] { return !source.isPlaying(); }));
}

}  // namespace
