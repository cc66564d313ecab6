#pragma once
// The six-day reward calendar. Fetches the server time when created, decides whether a reward is
// ready, keeps the countdown to the next one, fills the calendar window when the UI manager opens it
// and pays a claim. Days are judged by the server's clock (settings key rewards.timeUrl), never the
// device's; without an answer that parses no reward is ready.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "rewards/daily/RetryBackoff.h"
#include "rewards/daily/RewardDay.h"

class DailyRewardsManagerScript : public platform::Component {
  PRECINCT_COMPONENT(DailyRewardsManagerScript)
 public:
  DailyRewardsManagerScript() = default;
  DailyRewardsManagerScript(const DailyRewardsManagerScript&) = delete;

  static platform::Ref<DailyRewardsManagerScript> instance;
  static constexpr int kCalendarDays = 6;
  static constexpr float kClosingFadeSeconds = 0.5f;
  static constexpr int kClaimVibrationMs = 125;
  static constexpr const char* kTimeUrlSetting = "rewards.timeUrl";

  std::chrono::sys_seconds arrivalTime{};    // server time when this run began
  std::chrono::sys_seconds departureTime{};  // the stored "LastTime"
  std::chrono::seconds travelTime{};         // arrivalTime - departureTime
  platform::Ref<platform::Object> rewardPanelHolder;
  platform::Ref<platform::OpacityGroup> windowsCG;
  std::vector<RewardDay> days;  // day 1 first
  platform::Ref<platform::Label> timerText;
  platform::Ref<platform::Button> claimButton;
  platform::Ref<platform::ParticleSystem> collectParticles;
  // Shown instead of the claim button while the countdown runs (caption and timer); optional.
  platform::Ref<platform::Object> timerRow;
  bool rewardReady = false;
  std::string url;      // from the settings when left empty
  std::string newTime;  // the last server time text, verbatim
  bool once = false;
  int hour = 0;
  int min = 0;
  int sec = 0;

  void onCreate() override;

  void PrepareRewardMenu();
  void ClaimRewardButton();
  void OnCloseButtonPressed();

  bool countingDown() const { return isInvoking("Countdown"); }
  int failedFetches() const { return backoff_.failures(); }

 private:
  platform::Routine InitialFetch();
  platform::Routine ReadyFetch();
  // Asks until an answer parses, waiting longer after each failure; the answer lands in newTime.
  platform::Routine FetchServerTime(std::chrono::sys_seconds* parsed, bool logBody = false);
  platform::Routine ClosingFade();
  void BeginCountdown(int hours, int minutes, int seconds);
  void CountdownTick();
  void BecomeReady();
  // The stored "Day"; a damaged value is logged and the series starts again at day 1.
  int StoredDay(bool repair);
  void BeginClosing();
  platform::Store& store();

  RetryBackoff backoff_;
  std::unique_ptr<platform::Store> fallbackStore_;
};
