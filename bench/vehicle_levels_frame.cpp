// The car chase and the traffic warden in their steady play, headless, without the scripted player: one
// frame of the whole session (physics, components, routines, UI layout) and its heap allocations. The chase
// holds a finger that slides left and right with the criminal out of reach; the crossing keeps its queue
// waiting at the barrier while the cross traffic flows and recycles through the pool. The chase runs a
// fixed number of frames: they end before its 40 s countdown does, whose loss would replay the level and
// count a whole scene load as steady frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "AllocationCounter.h"
#include "app/Options.h"
#include "app/Session.h"
#include "minigames/LevelTable.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/store/Store.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int levelNumberOf(const std::string& scene) {
  for (const RegisteredLevel& level : registeredLevels()) {
    if (scene == level.row->sceneName) return level.sceneIndex;
  }
  return 0;
}

struct Run {
  std::filesystem::path dir;
  std::unique_ptr<Session> session;
  explicit Run(const std::string& scene) {
    platform::log::setStderrEnabled(false);
    dir = std::filesystem::temp_directory_path() / ("precinct-bench-vehicles-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
      platform::Store store({.dataDir = dir.string()});
      store.setInt("levelIndex", levelNumberOf(scene));
      store.flush();
    }
    Options options;
    options.headless = true;
    options.dataDir = dir.string();
    session = std::make_unique<Session>(options);
    session->prepare();
    session->start(false);
    frames(10);
  }
  ~Run() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
  platform::World& world() { return session->world(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) session->frame(kFrame);
  }
  void touch(platform::TouchPhase phase, glm::vec2 at) {
    world().input().pushTouch(0, phase, at);
    frames(1);
  }
};

void perFrame(benchmark::State& state, long long allocationsBefore) {
  state.counters["allocs_per_frame"] =
      static_cast<double>(gAllocations.load() - allocationsBefore) / static_cast<double>(state.iterations());
}

void BM_ChaseHeldFrame(benchmark::State& state) {
  Run run("CarChase");
  const glm::vec2 road{540.0f, 500.0f};
  run.touch(platform::TouchPhase::Began, road);  // the start panel's tap
  run.touch(platform::TouchPhase::Ended, road);
  run.frames(40);
  run.world().find("CriminalCar")->transform().setPosition({0.0f, 0.0f, -6.0f});  // out of reach
  run.touch(platform::TouchPhase::Began, road);
  run.frames(120);  // swerves and buzz pulses under way, the police car at the far end of its band
  int i = 0;
  const long long before = gAllocations.load();
  for (auto _ : state) {
    run.world().input().pushTouch(0, platform::TouchPhase::Moved, road + glm::vec2((i++ % 40) * 3.0f, 0.0f));
    run.session->frame(kFrame);
  }
  perFrame(state, before);
}
// 35 s of play after the ~3 s above: the countdown's danger swing included, its end not.
BENCHMARK(BM_ChaseHeldFrame)->Iterations(35 * 60)->Repetitions(3)->Unit(benchmark::kMicrosecond);

void BM_WardenQueueWaitingFrame(benchmark::State& state) {
  Run run("TrafficWarden");
  run.frames(20 * 60);  // five cars queued at the raised barrier, cross cars coming round the pool
  const long long before = gAllocations.load();
  for (auto _ : state) run.session->frame(kFrame);
  perFrame(state, before);
}
BENCHMARK(BM_WardenQueueWaitingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
