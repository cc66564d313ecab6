// Cost of mixing one device buffer, and of synthesizing the game's clips at start-up.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/SynthClips.h"

namespace {

void BM_MixBuffer(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  platform::Mixer mixer;
  mixer.setGroupLowPass(1, 800.0f);  // one filtered bus, like music through the low mixer
  platform::ClipPtr clip = platform::SynthClips::shared("engine");
  for (int i = 0; i < voices; ++i) {
    // Off-unity pitch so every sample interpolates; half the voices on the filtered bus.
    mixer.start(i, 1, clip, platform::VoiceParams{0.05f, 1.0f + 0.01f * i, true, i % 2});
  }
  std::vector<float> out(1024 * platform::Mixer::kChannels);
  for (auto _ : state) {
    mixer.render(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);  // frames mixed
}
BENCHMARK(BM_MixBuffer)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

void BM_SynthesizeAllClips(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& name : platform::SynthClips::names()) {
      benchmark::DoNotOptimize(platform::SynthClips::make(name));
    }
  }
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
