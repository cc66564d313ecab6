// Cost of the runtime's frame and of scene changes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "platform/runtime/World.h"

using namespace platform;

namespace {

class Spinner : public Component {
  PRECINCT_COMPONENT(Spinner)
 public:
  float angle = 0.0f;
  void onUpdate() override {
    angle += 90.0f * world().time().deltaTime;
    transform().setLocalEulerAngles({0.0f, angle, 0.0f});
  }
  Routine Wait() {
    for (;;) co_await waitSeconds(1000.0f);
  }
};

// One frame with 2,000 objects, each with a per-frame component and a waiting routine.
void BM_FrameWith2000ObjectsAndRoutines(benchmark::State& state) {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  World world;
  for (int i = 0; i < 2000; ++i) {
    Object& o = world.createObject("o" + std::to_string(i));
    Spinner& s = o.addComponent<Spinner>();
    s.startRoutine(s.Wait());
  }
  world.step(1 / 60.f);
  for (auto _ : state) world.step(1 / 60.f);
  state.counters["routines"] = static_cast<double>(world.routines().count());
}
BENCHMARK(BM_FrameWith2000ObjectsAndRoutines)->Unit(benchmark::kMicrosecond);

// Load and unload of a 1,000-object scene (builder, creation calls, destruction).
void BM_LoadUnload1000ObjectScene(benchmark::State& state) {
  World world;
  world.scenes().registerScene(0, "Main", [](World&, Scene&) {});
  world.scenes().registerScene(1, "Level", [](World& w, Scene&) {
    for (int i = 0; i < 1000; ++i) {
      Object& o = w.createObject("piece");
      o.addComponent<Spinner>();
    }
  });
  world.scenes().loadSceneNow(0);
  for (auto _ : state) {
    AsyncOp load = world.scenes().loadSceneAsync(1);
    while (!load.done()) world.step(1 / 60.f);
    AsyncOp unload = world.scenes().unloadSceneAsync(1);
    while (!unload.done()) world.step(1 / 60.f);
  }
}
BENCHMARK(BM_LoadUnload1000ObjectScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
