// Cost of particle simulation, and proof that a running effect allocates nothing per frame.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>

#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystems.h"
#include "platform/runtime/World.h"

#include "bench/AllocationCounter.h"

using namespace platform;

namespace {

// A continuous effect kept full: every frame particles die and are born.
ParticleSettings fountain(int maxParticles) {
  ParticleSettings s = particlePresets::confetti();
  s.looping = true;
  s.bursts.clear();
  s.rateOverTime = static_cast<float>(maxParticles);  // lifetimes ~2 s: the cap is reached and held
  s.maxParticles = maxParticles;
  return s;
}

// One world frame with two running effects (a fountain of `range` particles and a twinkle), as in a
// level's win screen. Reports heap allocations per frame after warm-up.
void BM_FrameWithTwoParticleSystems(benchmark::State& state) {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  World world;
  world.addSystem<ParticleSystems>();
  world.createObject("fountain").addComponent<ParticleSystem>(fountain(static_cast<int>(state.range(0))));
  world.createObject("stars").addComponent<ParticleSystem>(particlePresets::stars());
  for (int i = 0; i < 300; ++i) world.step(1 / 60.f);  // fill up to steady state
  const long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    world.step(1 / 60.f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames ? frames : 1);
  int alive = 0;
  for (ParticleSystem* ps : world.system<ParticleSystems>()->active()) alive += ps->particleCount();
  state.counters["particles"] = alive;
}
BENCHMARK(BM_FrameWithTwoParticleSystems)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Restarting a burst effect (a pooled hit effect played again and again).
void BM_PlayBurst(benchmark::State& state) {
  World world;
  ParticleSystem& ps = world.createObject("sparks").addComponent<ParticleSystem>(particlePresets::sparks());
  world.step(1 / 60.f);
  const long long before = gAllocations.load();
  long long plays = 0;
  for (auto _ : state) {
    ps.play();
    ps.simulate(1 / 60.f);
    ++plays;
  }
  state.counters["allocs_per_play"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(plays);
}
BENCHMARK(BM_PlayBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
