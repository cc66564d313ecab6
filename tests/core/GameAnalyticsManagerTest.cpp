// The launch reports exactly one progression event.
#include <gtest/gtest.h>

#include "FlowTestSupport.h"
#include "core/GameAnalyticsManager.h"
#include "core/LogItems.h"
#include "platform/runtime/Log.h"

using namespace flowtest;

namespace {

TEST(GameAnalyticsManagerTest, EachLaunchSendsOneStartEvent) {
  platform::LogCapture log;
  TraceRecorder trace;
  FlowWorld run({.levelScenes = 1});
  run.launch();
  // A second manager keeps the first registration and sends nothing.
  GameAnalyticsManager* first = GameAnalyticsManager::instance.get();
  run.world().createObject("Extra").addComponent<GameAnalyticsManager>();
  run.step(3);
  EXPECT_TRUE(log.has(LogItem::AnalyticsSingleton));
  EXPECT_EQ(GameAnalyticsManager::instance.get(), first);
  const auto events = trace.named("analytics");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["status"], "start");
  EXPECT_EQ(events[0]["name"], "Game Launched");
}

}  // namespace
