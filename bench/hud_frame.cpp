// Cost of a frame with the game's HUD up: the main scene's screens laid out and drawn to a list, the
// countdown running in its danger swing and the money counter pulsing; and heap allocations per frame.
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "boot/MainScene.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/UISystem.h"
#include "ui/UIManager.h"
#include "ui/effects/UIShaker.h"

#include "bench/AllocationCounter.h"

namespace {

class BenchLevel : public LevelManager {
  PRECINCT_COMPONENT(BenchLevel)
};

void BM_HudFrameInDanger(benchmark::State& state) {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  platform::log::setStderrEnabled(false);
  platform::World world(platform::WorldDef{1, true, {540, 960}});
  world.addSystem<platform::StoreSystem>(platform::StoreDef{});
  world.addSystem<platform::AudioSystem>(world);
  platform::UISystem& ui = world.addSystem<platform::UISystem>(world);
  world.scenes().registerScene(0, "Main", buildMainScene);
  world.scenes().registerScene(1, "Level", [](platform::World& w, platform::Scene&) {
    w.createObject("Level").addComponent<BenchLevel>();
  });
  world.scenes().loadSceneNow(0);
  for (int i = 0; i < 10; ++i) world.step(1 / 60.f);
  UIManager& hud = *UIManager::instance;
  hud.EnableSlider();
  hud.StartTimer(1e6f);
  hud.reachedQuarter = false;
  for (int i = 0; i < 3; ++i) world.step(1 / 60.f);
  hud.timerShaker->StartEffect();
  const long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    world.step(1 / 60.f);
    benchmark::DoNotOptimize(ui.drawList().commands.size());
    ++frames;
  }
  state.counters["elements"] = static_cast<double>(ui.layout().size());
  state.counters["allocs/frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_HudFrameInDanger)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
