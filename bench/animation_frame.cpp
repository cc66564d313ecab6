// Cost of animators stepping their states, and proof that steady playback allocates nothing.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/runtime/World.h"

#include "bench/AllocationCounter.h"

using namespace platform;

namespace {

// Idle bob (looping, three tracks on a child) and a pop that cross-fades back to idle, switched by a
// trigger every 30 frames: the shape of the chest and key animations.
std::shared_ptr<AnimatorController> controller() {
  auto idle = std::make_shared<AnimationClip>("idle", true);
  idle->position("Body", {{0, {0, 0, 0}}, {0.5f, {0, 0.1f, 0}}, {1, {0, 0, 0}}}, true)
      .euler("Body", {{0, {0, -5, 0}}, {1, {0, 5, 0}}})
      .scale("Body", {{0, {1, 1, 1}}, {0.5f, {1.05f, 0.95f, 1}}, {1, {1, 1, 1}}});
  idle->addEvent(0.5f, "step", [](Object&) {});
  auto pop = std::make_shared<AnimationClip>("pop");
  pop->scale("Body", {{0, {1, 1, 1}}, {0.15f, {1.3f, 1.3f, 1.3f}}, {0.3f, {1, 1, 1}}});
  auto c = std::make_shared<AnimatorController>("bench");
  c->addState("Idle", idle)
      .addState("Pop", pop)
      .addTriggerTransition("Idle", "Pop", "pop")
      .addExitTransition("Pop", "Idle", 1.0f, 0.1f);
  return c;
}

void BM_FrameWithAnimators(benchmark::State& state) {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  World world;
  auto c = controller();
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    Object& o = world.createObject("chest" + std::to_string(i));
    world.createObject("Body", &o);
    animators.push_back(&o.addComponent<Animator>(c));
  }
  for (int i = 0; i < 120; ++i) world.step(1 / 60.f);
  const long long before = gAllocations.load();
  long long frames = 0;
  for (auto _ : state) {
    if (frames % 30 == 0) {
      for (Animator* a : animators) a->setTrigger("pop");
    }
    world.step(1 / 60.f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_FrameWithAnimators)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
