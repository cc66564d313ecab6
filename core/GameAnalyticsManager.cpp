/*
 * Passes launch, completion and failure events to the analytics service, which is looked up in the
 * world for each event. When the service is absent, the event is dropped with a warning. The first
 * component created becomes the shared instance, and only that one initializes the service.
 */
#include "core/GameAnalyticsManager.h"

#include "core/LogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/services/analytics/AnalyticsService.h"

using platform::AnalyticsService;
using platform::ProgressionStatus;

platform::Ref<GameAnalyticsManager> GameAnalyticsManager::instance;

namespace {
AnalyticsService* service(platform::World& world) {
  AnalyticsService* analytics = world.system<AnalyticsService>();
  if (!analytics) platform::log::warning("No analytics service in this run; event not sent");
  return analytics;
}
}  // namespace

void GameAnalyticsManager::onCreate() {
  // A duplicate is left in place, unlike one that destroys its object, so onStart has to check the
  // instance again or the launch would be reported twice.
  if (instance && instance.get() != this) {
    gamelog::warning(LogItem::AnalyticsSingleton, " GA Singletone Error");
    return;
  }
  instance = this;
  // Only an object without a parent is marked here.
  if (!object().parent()) object().markSurviveSceneChange();
}

void GameAnalyticsManager::onStart() {
  if (instance.get() != this) return;
  if (AnalyticsService* analytics = service(world())) {
    analytics->initialize();
    analytics->sendProgression(ProgressionStatus::Start, "Game Launched");
  }
}

void GameAnalyticsManager::ReportEventComplete(const std::string& eventName) {
  if (AnalyticsService* analytics = service(world()))
    analytics->sendProgression(ProgressionStatus::Complete, eventName);
}

void GameAnalyticsManager::ReportEventFail(const std::string& eventName) {
  if (AnalyticsService* analytics = service(world()))
    analytics->sendProgression(ProgressionStatus::Fail, eventName);
}
