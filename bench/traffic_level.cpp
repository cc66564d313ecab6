// The traffic-control level headless while the scripted player plays it: one frame of game logic
// (physics, components, routines, UI layout) and a level change (unload + load + first frames), against
// the 16.7 ms frame of 60 fps.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/Options.h"
#include "app/Session.h"
#include "core/GameManager.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// A session whose stored level (2) is the traffic-control scene.
struct Run {
  std::filesystem::path dir;
  std::unique_ptr<Session> session;
  explicit Run(bool autoplay) {
    platform::log::setStderrEnabled(false);
    dir = std::filesystem::temp_directory_path() / ("precinct-bench-traffic-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
      platform::Store store({.dataDir = dir.string()});
      store.setInt("levelIndex", 2);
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

// Frames of whole plays: drawing both paths, driving round the roundabout, the win and what follows.
void BM_TrafficFrameWhileTheBotPlays(benchmark::State& state) {
  Run run(true);
  for (int i = 0; i < 10; ++i) run.session->frame(kFrame);
  for (auto _ : state) run.session->frame(kFrame);
  shareOfFrame(state);
}
BENCHMARK(BM_TrafficFrameWhileTheBotPlays)->Unit(benchmark::kMicrosecond);

// Replay of the traffic level: unload, collect, load and the frames until the new controller runs.
void BM_TrafficLevelChange(benchmark::State& state) {
  Run run(false);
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
BENCHMARK(BM_TrafficLevelChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
