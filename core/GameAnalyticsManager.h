#pragma once
// The main scene's wrapper of the analytics service: reports the launch and named progression steps.
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class GameAnalyticsManager : public platform::Component {
  PRECINCT_COMPONENT(GameAnalyticsManager)
 public:
  static platform::Ref<GameAnalyticsManager> instance;

  void onCreate() override;
  void onStart() override;  // starts the service and reports "Game Launched"

  void ReportEventComplete(const std::string& eventName);
  void ReportEventFail(const std::string& eventName);
};
