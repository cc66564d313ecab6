// Cost of the store on the main thread: a durable flush of a level change, opening a store, a read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/store/Store.h"

namespace {

struct BenchDir {
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "precinct-store-bench-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// Money, coins and level in one transaction, as at a level change.
void BM_FlushLevelChange(benchmark::State& state) {
  BenchDir dir;
  platform::Store store(platform::StoreDef{dir.path});
  int level = 1;
  for (auto _ : state) {
    store.setInt("moneyCollected", level * 10);
    store.setInt("coinCollected", level * 3);
    store.setInt("levelIndex", ++level);
    benchmark::DoNotOptimize(store.flush());
  }
}
BENCHMARK(BM_FlushLevelChange)->Unit(benchmark::kMillisecond);

// Opening runs the integrity check and loads every row.
void BM_OpenStore(benchmark::State& state) {
  BenchDir dir;
  {
    platform::Store store(platform::StoreDef{dir.path});
    for (int i = 0; i < state.range(0); ++i) store.setString("key" + std::to_string(i), std::string(40, 'v'));
  }
  for (auto _ : state) {
    platform::Store store(platform::StoreDef{dir.path});
    benchmark::DoNotOptimize(store.hasKey("key0"));
  }
}
BENCHMARK(BM_OpenStore)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
  platform::Store store(platform::StoreDef{});
  for (int i = 0; i < 16; ++i) store.setInt("key" + std::to_string(i), i);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("levelIndex", 1) + store.getInt("key7", 0));
}
BENCHMARK(BM_GetInt);

}  // namespace

int main(int argc, char** argv) {
  platform::log::setStderrEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
