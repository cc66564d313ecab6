// What the HTTP client costs the frame: poll() with nothing or something in flight, the URL check, and a
// whole loopback round trip.
#include <benchmark/benchmark.h>

#include <thread>

#include "platform/runtime/Log.h"
#include "platform/services/http/HttpClient.h"
#include "platform/services/http/UrlPolicy.h"
#include "tools/timeserver/BackgroundTimeServer.h"

namespace {

// The baseline: what a client without requests adds to each frame.
void BM_PollIdle(benchmark::State& state) {
  platform::HttpClient client;
  for (auto _ : state) client.poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollWithRequestInFlight(benchmark::State& state) {
  timeserver::TimeServerDef def;
  def.mode = timeserver::Mode::Slow;
  // Ten minutes outlast the measurement, so the request stays in flight throughout.
  def.delaySeconds = 600;
  timeserver::BackgroundTimeServer server(def);
  platform::HttpClient client;
  platform::HttpRequest r = client.get(server.url());
  for (auto _ : state) client.poll();
  // Had the answer come, some iterations would have timed a client with nothing left to do.
  if (r.done()) state.SkipWithError("the slow answer arrived");
}
BENCHMARK(BM_PollWithRequestInFlight);

void BM_CheckUrl(benchmark::State& state) {
  for (auto _ : state) {
    // DoNotOptimize keeps the unused result, so the compiler cannot drop the work.
    benchmark::DoNotOptimize(platform::checkUrl("https://time.example.com/MobileGames/time.php"));
  }
}
BENCHMARK(BM_CheckUrl);

void BM_LoopbackRoundTrip(benchmark::State& state) {
  // Writing log lines to stderr would otherwise be timed as well.
  platform::log::setStderrEnabled(false);
  timeserver::BackgroundTimeServer server;
  platform::HttpClient client;
  const std::string url = server.url();
  for (auto _ : state) {
    platform::HttpRequest r = client.get(url);
    // No frame loop runs here, so the benchmark polls by itself and yields to let other threads
    // work.
    while (!r.done()) {
      client.poll();
      std::this_thread::yield();
    }
    // A failed request may end early and would make the round trip look faster than it is.
    if (!r.ok()) state.SkipWithError("request failed");
  }
}
BENCHMARK(BM_LoopbackRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
