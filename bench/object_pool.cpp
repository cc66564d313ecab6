// Cost of handing out a pooled copy (one ring rotation, one activation, one move) against spawning one.
#include <benchmark/benchmark.h>

#include "core/MyObjectPool.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

// A pool of `size` three-object sparks with a particle effect, in a level scene.
MyObjectPool& buildPool(World& world, int size) {
  Object& prefab = world.createObject("Spark");
  platform::ParticleSettings puff;
  puff.maxParticles = 16;
  prefab.addComponent<ParticleSystem>(puff);
  world.createObject("Glow", &prefab);
  world.createObject("Smoke", &prefab);
  prefab.setActive(false);
  MyObjectPool* pool = nullptr;
  world.scenes().registerScene(1, "Level", [&](World& w, Scene&) {
    pool = &w.createObject("Pool").addComponent<MyObjectPool>();
    pool->pools = {{0, &prefab, size}};
  });
  world.scenes().loadSceneNow(1);
  return *pool;
}

void BM_SpawnParticleFromPool(benchmark::State& state) {
  log::setStderrEnabled(false);
  World world;
  MyObjectPool& pool = buildPool(world, static_cast<int>(state.range(0)));
  float x = 0.0f;
  for (auto _ : state) {
    pool.SpawnParticleFromPool(0, glm::vec3(x, 0.0f, 0.0f));
    x += 0.01f;
  }
}
BENCHMARK(BM_SpawnParticleFromPool)->Arg(8)->Arg(64)->Unit(benchmark::kNanosecond);

// What the pool saves: a fresh copy made and destroyed per request, with the frame that frees it.
void BM_InstantiateAndDestroy(benchmark::State& state) {
  log::setStderrEnabled(false);
  World world;
  MyObjectPool& pool = buildPool(world, 1);
  const Object& prefab = *world.find("Pool")->children().front();
  for (auto _ : state) {
    Object& copy = world.instantiate(prefab, &pool.object());
    copy.setActive(true);
    world.destroy(copy);
    world.step(1 / 60.f);
  }
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
