// Physics cost per fixed step and per frame of ray casts, through the components the game uses.
// Compare with the 16.7 ms frame: per_step and per_frame counters are in seconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/World.h"

using namespace platform;

namespace {

// Fills three layers of 100 in the 3D pile and ten rows of 30 in the 2D one.
constexpr int kBodies = 300;
constexpr int kSettleSteps = 150;  // three seconds: they fall, pile up and mostly come to rest

// Builds the world without stepping it, so the caller decides how much of the fall is timed. The
// floor is 1 thick and centred at -0.5, which puts its top at y = 0.
std::unique_ptr<World> pile(int bodies) {
  log::setStderrEnabled(false);
  auto world = std::make_unique<World>();
  world->addSystem<PhysicsSystem>();
  Object& floor = world->createObject("floor");
  floor.transform().setPosition({0, -0.5f, 0});
  floor.addComponent<BoxCollider>().setSize({40, 1, 40});
  for (int i = 0; i < bodies; ++i) {
    Object& o = world->createObject("b");
    // Ten by ten per layer. Body 237 is column 7, row 3, layer 2, so it starts at (2.7, 3.0,
    // -1.7).
    o.transform().setPosition({static_cast<float>(i % 10) * 1.1f - 5.0f,
                               0.6f + static_cast<float>(i / 100) * 1.2f,
                               static_cast<float>((i / 10) % 10) * 1.1f - 5.0f});
    // Rows are ten long, so odd and even follow the column: spheres start above spheres and boxes
    // above boxes.
    if (i % 2) {
      o.addComponent<SphereCollider>();
    } else {
      o.addComponent<BoxCollider>();
    }
    o.addComponent<Rigidbody>();
  }
  return world;
}

// A rate divides the count by the measured time and kInvert turns that over, giving time /
// (iterations × steps). Ten iterations of 150 steps in 3 s give 0.002, or 2 ms a step.
void perStep(benchmark::State& state, int steps) {
  state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * steps,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SettleOnFloor3D(benchmark::State& state) {
  for (auto _ : state) {
    // A settled pile cannot be dropped again, so each iteration builds a new one with the clock
    // stopped.
    state.PauseTiming();
    std::unique_ptr<World> world = pile(kBodies);
    state.ResumeTiming();
    for (int i = 0; i < kSettleSteps; ++i) world->step(0.02f);
    state.PauseTiming();
    // Destroyed by hand while the clock is stopped; left to the end of the scope, the teardown
    // would be timed.
    world.reset();
    state.ResumeTiming();
  }
  perStep(state, kSettleSteps);
}
BENCHMARK(BM_SettleOnFloor3D)->Unit(benchmark::kMillisecond);

// The same pile once it has come to rest: the cost of a level that keeps its props lying about.
void BM_RestingPile3D(benchmark::State& state) {
  std::unique_ptr<World> world = pile(kBodies);
  // Eight simulated seconds, well past the three that the settling benchmark allows.
  for (int i = 0; i < 400; ++i) world->step(0.02f);
  for (auto _ : state) world->step(0.02f);
  perStep(state, 1);
}
BENCHMARK(BM_RestingPile3D)->Unit(benchmark::kMicrosecond);

void BM_SettleOnFloor2D(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    log::setStderrEnabled(false);
    auto world = std::make_unique<World>();
    world->addSystem<PhysicsSystem>();
    Object& floor = world->createObject("floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<BoxCollider2D>().setSize({60, 1});
    for (int i = 0; i < kBodies; ++i) {
      Object& o = world->createObject("b");
      // Thirty columns from x = -16 to 15.9, inside the 60 wide floor, and ten rows from y = 0.6
      // to 10.5.
      o.transform().setPosition(
          {static_cast<float>(i % 30) * 1.1f - 16.0f, 0.6f + static_cast<float>(i / 30) * 1.1f, 0});
      o.addComponent<BoxCollider2D>();
      o.addComponent<Rigidbody2D>();
    }
    state.ResumeTiming();
    for (int i = 0; i < kSettleSteps; ++i) world->step(0.02f);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  perStep(state, kSettleSteps);
}
BENCHMARK(BM_SettleOnFloor2D)->Unit(benchmark::kMillisecond);

// Gauge-like scenes: 200 static zones, 40 kinematic trigger needles sliding across them, and (Arg 1)
// every zone's parent growing and shrinking each step, so every shape follows a new scale.
void BM_TriggerZones3D(benchmark::State& state) {
  log::setStderrEnabled(false);
  World world;
  world.addSystem<PhysicsSystem>();
  Object& gauges = world.createObject("gauges");
  for (int i = 0; i < 200; ++i) {
    Object& zone = world.createObject("zone", &gauges);
    // Zones in a row touch, being 0.5 wide at a spacing of 0.5; rows are 1 apart with a gap of
    // 0.2. Positions are local to gauges, so scaling the parent moves and resizes all 200.
    zone.transform().setLocalPosition({static_cast<float>(i % 20) * 0.5f, static_cast<float>(i / 20), 0});
    zone.addComponent<BoxCollider>().setSize({0.5f, 0.8f, 0.2f});
  }
  std::vector<Object*> needles;
  for (int i = 0; i < 40; ++i) {
    Object& needle = world.createObject("needle");
    needle.addComponent<Rigidbody>().setIsKinematic(true);
    needle.addComponent<SphereCollider>().setRadius(0.05f);
    needle.getComponent<SphereCollider>()->setIsTrigger(true);
    needles.push_back(&needle);
  }
  const bool scaling = state.range(0) != 0;
  int step = 0;
  for (auto _ : state) {
    // Slides 0.02 per iteration from 0 to 9.98, then jumps back, so a needle crosses a zone of 0.5
    // in about 25 steps. Forty needles share ten rows, four at the same spot. At z = 0.1 their
    // centres lie on the front face of the unscaled zones.
    const float t = static_cast<float>(step++ % 500) / 50.0f;
    for (size_t i = 0; i < needles.size(); ++i)
      needles[i]->transform().setPosition({t, static_cast<float>(i % 10), 0.1f});
    // step has already been incremented, so the scale goes 1.0, 0.9, 1.0 and so on: it differs
    // from one iteration to the next.
    if (scaling) gauges.transform().setLocalScale(glm::vec3(0.9f + 0.1f * static_cast<float>(step % 2)));
    world.step(0.02f);
  }
  perStep(state, 1);
}
BENCHMARK(BM_TriggerZones3D)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 1,000 rays a frame into the settled pile, every one from the camera's side, some missing.
void BM_Raycasts1000(benchmark::State& state) {
  std::unique_ptr<World> world = pile(kBodies);
  for (int i = 0; i < kSettleSteps; ++i) world->step(0.02f);
  PhysicsSystem& physics = *world->system<PhysicsSystem>();
  const bool all = state.range(0) != 0;
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      // A fan of 40 by 25 rays from one origin, with u from -0.5 to 0.475 and v from -0.5 to 0.46.
      // Ray 0 points along (-8, -16, 14), ray 500 along (0, -12.16, 14). The world is not stepped
      // in the loop, so each iteration casts the same rays.
      const float u = static_cast<float>(i % 40) / 40.0f - 0.5f;
      const float v = static_cast<float>(i / 40) / 25.0f - 0.5f;
      const Ray ray{{0, 12, -14}, glm::vec3(u * 16.0f, -12.0f + v * 8.0f, 14.0f)};
      if (all) {
        // Adds all hits along the ray, so hits_per_frame may pass 1000 here; the other branch adds
        // at most one per ray.
        hits += static_cast<int>(physics.raycastAll(ray, 100.0f).size());
      } else {
        hits += physics.raycast(ray, 100.0f).has_value() ? 1 : 0;
      }
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycasts1000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
