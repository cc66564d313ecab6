// Each level headless while the scripted player plays it: one frame of game logic (physics, components,
// routines, UI layout) and a level change (unload + load + first frames), against the 16.7 ms frame of
// 60 fps, and the heap allocations of a frame in which a level waits for the player. One run per level of
// the level table; the argument is the stored level number that plays it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/Options.h"
#include "app/Session.h"
#include "bench/AllocationCounter.h"
#include "core/GameManager.h"
#include "minigames/LevelTable.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/store/Store.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// A session that resumes at the given stored level.
struct Run {
  std::filesystem::path dir;
  std::unique_ptr<Session> session;
  Run(int level, bool autoplay) {
    platform::log::setStderrEnabled(false);
    dir = std::filesystem::temp_directory_path() / ("precinct-bench-level-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
      platform::Store store({.dataDir = dir.string()});
      store.setInt("levelIndex", level);
      store.flush();
    }
    Options options;
    options.headless = true;
    options.autoplay = autoplay;
    options.dataDir = dir.string();
    session = std::make_unique<Session>(options);
    session->prepare();
    session->start(false);
  }
  ~Run() {
    session.reset();
    std::filesystem::remove_all(dir);
  }
};

// Seconds per iteration as a percentage of the 60 fps frame: elapsed / (iterations × budget / 100).
void shareOfFrame(benchmark::State& state) {
  state.counters["share_of_frame_%"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetMs / 1000.0 / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every level of the table, by the stored level number that plays it.
void everyLevel(benchmark::internal::Benchmark* b) {
  for (const RegisteredLevel& level : registeredLevels()) b->Arg(level.sceneIndex);
  b->ArgName("level");
}

// Frames of whole plays: drawing, driving, the win and the levels that follow.
void BM_LevelFrameWhileTheBotPlays(benchmark::State& state) {
  Run run(static_cast<int>(state.range(0)), true);
  for (int i = 0; i < 10; ++i) run.session->frame(kFrame);
  for (auto _ : state) run.session->frame(kFrame);
  shareOfFrame(state);
}
BENCHMARK(BM_LevelFrameWhileTheBotPlays)->Apply(everyLevel)->Unit(benchmark::kMicrosecond);

// Frames of a level left alone (start panel up, or a level that plays at once, nothing touched): the
// steady frame, where the game has no reason to allocate. A level that plays at once goes on without
// the player (a fall, a missed assassin, the loss and its replay), so beside the mean over all frames
// (`allocs_per_frame`) the quiet frames are counted on their own (`allocs_per_quiet_frame`): those in
// which the game traced nothing (a load, a life, an action each write a line) and changed no level.
// The warm-up of 20 s plays such a level's first loss and replay, which grow the engine's kept buffers.
void BM_LevelFrameIdle(benchmark::State& state) {
  Run run(static_cast<int>(state.range(0)), false);
  for (int i = 0; i < 1200; ++i) run.session->frame(kFrame);
  const GameManager& game = *GameManager::instance;
  long long lines = 0;
  platform::trace::setObserver(
      [](void* user, const platform::trace::Fields&) { ++*static_cast<long long*>(user); }, &lines);
  long long quietFrames = 0, quietAllocations = 0, eventAllocations = 0;
  for (auto _ : state) {
    const long long allocationsBefore = gAllocations.load();
    const long long linesBefore = lines;
    const bool loadingBefore = game.isLoadingScene;
    run.session->frame(kFrame);
    const long long allocations = gAllocations.load() - allocationsBefore;
    if (lines == linesBefore && !loadingBefore && !game.isLoadingScene) {
      ++quietFrames;
      quietAllocations += allocations;
    } else {
      eventAllocations += allocations;
    }
  }
  platform::trace::setObserver(nullptr, nullptr);
  state.counters["allocs_per_frame"] =
      static_cast<double>(quietAllocations + eventAllocations) / static_cast<double>(state.iterations());
  state.counters["allocs_per_quiet_frame"] =
      quietFrames ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
  shareOfFrame(state);
}
BENCHMARK(BM_LevelFrameIdle)->Apply(everyLevel)->Unit(benchmark::kMicrosecond);

// Replay of a level: unload, collect, load and the frames until the new controller runs.
void BM_LevelChange(benchmark::State& state) {
  Run run(static_cast<int>(state.range(0)), false);
  for (int i = 0; i < 10; ++i) run.session->frame(kFrame);
  GameManager* game = GameManager::instance.get();
  for (auto _ : state) {
    game->ReloadCurrentLevel();
    int frames = 0;
    while ((game->isLoadingScene || frames < 2) && frames < 30) run.session->frame(kFrame), ++frames;
    state.counters["frames"] = frames;
  }
  shareOfFrame(state);
}
BENCHMARK(BM_LevelChange)->Apply(everyLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
