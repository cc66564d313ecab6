// The client as a frame system: a routine waits on a request and resumes in the frame it is delivered.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "platform/services/http/HttpSystem.h"
#include "tools/timeserver/BackgroundTimeServer.h"
#include "tools/timeserver/ServerClock.h"

namespace platform {
namespace {

class TimeFetcher : public Component {
  PRECINCT_COMPONENT(TimeFetcher)
 public:
  std::string text;
  int attempts = 0;
  long long resumedFrame = -1;

  // Retries at once until a request succeeds, the way the daily rewards ask for the server time.
  Routine Fetch(std::string url, std::string fallback) {
    for (;;) {
      HttpRequest r = world().system<HttpSystem>()->get(attempts++ == 0 ? url : fallback);
      co_await waitFor(r.op());
      if (r.ok()) {
        text = r.body();
        resumedFrame = world().time().frameCount;
        co_return;
      }
    }
  }
};

long long g_deliveredFrame = -1;
void recordDelivery(void*, const trace::Fields& line) {
  if (line["event"] == "http" && line["ok"] == true) g_deliveredFrame = line["frame"].get<long long>();
}

TEST(HttpSystem, RoutineResumesInTheFrameTheAnswerIsDelivered) {
  log::setStderrEnabled(false);
  timeserver::TimeServerDef def;
  def.fakeNow = timeserver::ServerClock::parseTime("2026-12-23 10:17:31");
  def.frozen = true;
  timeserver::BackgroundTimeServer server(def);
  ASSERT_TRUE(server.ok());
  trace::setObserver(&recordDelivery, nullptr);
  {
    World world;
    world.addSystem<HttpSystem>();
    TimeFetcher& fetcher = world.createObject("rewards").addComponent<TimeFetcher>();
    // The first attempt fails (unknown path); the retry gets the time.
    fetcher.startRoutine(fetcher.Fetch(server.url("/nope"), server.url()));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fetcher.text.empty() && std::chrono::steady_clock::now() < deadline) {
      world.step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(fetcher.text, "2026-12-23 10:17:31");
    EXPECT_EQ(fetcher.attempts, 2);
    EXPECT_EQ(fetcher.resumedFrame, g_deliveredFrame);
  }
  trace::setObserver(nullptr, nullptr);
  log::setStderrEnabled(true);
}

}  // namespace
}  // namespace platform
