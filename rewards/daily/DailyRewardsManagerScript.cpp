/*
 * Drives the daily reward through three states: waiting for a server time, ready to claim, and
 * counting down. onCreate starts the first fetch; InitialFetch compares its answer with the stored
 * LastTime and either announces a reward or begins the countdown. When the countdown runs out,
 * ReadyFetch asks for the time again before the next reward is offered. A claim stores newTime as
 * the next LastTime, so a fetch must have succeeded before rewardReady is set. Day, FirstTime and
 * LastTime in the store carry the series from one run to the next.
 */
#include "rewards/daily/DailyRewardsManagerScript.h"

#include <algorithm>

#include "core/AudioManagerMain.h"
#include "core/LogItems.h"
#include "core/Vibration.h"
#include "core/Wallet.h"
#include "platform/runtime/Config.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Tween.h"
#include "platform/runtime/World.h"
#include "platform/services/http/HttpSystem.h"
#include "platform/store/StoreSystem.h"
#include "rewards/daily/DailyRewardHooks.h"
#include "rewards/daily/RewardCountdown.h"
#include "rewards/daily/ServerTime.h"

using platform::Routine;

platform::Ref<DailyRewardsManagerScript> DailyRewardsManagerScript::instance;

namespace {

constexpr const char* kDayKey = "Day";
constexpr const char* kFirstTimeKey = "FirstTime";
constexpr const char* kLastTimeKey = "LastTime";

void playSound(const char* name) {
  if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play(name);
}

}  // namespace

// Without a StoreSystem, a private store created on first use and owned by this component is used.
platform::Store& DailyRewardsManagerScript::store() {
  if (auto* s = world().system<platform::StoreSystem>()) return s->store();
  if (!fallbackStore_) fallbackStore_ = std::make_unique<platform::Store>();
  return *fallbackStore_;
}

void DailyRewardsManagerScript::onCreate() {
  if (!instance) {
    instance = this;
  } else {
    platform::log::error("Rewarded Error");
  }
  if (url.empty()) {
    if (const auto* config = world().system<platform::Config>()) url = config->getString(kTimeUrlSetting);
  }
  // No fetch starts on this path, so rewardReady stays false and the claim button merely closes
  // the window.
  if (url.empty() || !world().system<platform::HttpSystem>()) {
    gamelog::warning(LogItem::DailyNoEndpoint, std::string("No server-time endpoint (") + kTimeUrlSetting +
                                                   "): the daily reward calendar stays idle");
    platform::trace::emit("daily", {{"what", "idle"}});
    return;
  }
  startRoutine(InitialFetch());
}

// Returns only once an answer parses and lies in the plausible years. parsed points into the
// awaiting routine's frame, which must stay alive until then. A failed request gets an empty body,
// so the text of an error page is never read as a time.
Routine DailyRewardsManagerScript::FetchServerTime(std::chrono::sys_seconds* parsed, bool logBody) {
  platform::HttpSystem* http = world().system<platform::HttpSystem>();
  for (;;) {
    platform::HttpRequest request = http->get(url);
    co_await platform::waitFor(request.op());
    const std::string body = request.ok() ? request.body() : std::string();
    if (logBody && !body.empty()) platform::log::info(body);
    std::optional<std::chrono::sys_seconds> t = parseServerTime(body);
    const bool implausible = t && !plausibleServerTime(*t);
    if (implausible) {
      platform::log::warning("Server time \"" + body + "\" is outside " +
                             std::to_string(kFirstPlausibleYear) + "-" + std::to_string(kLastPlausibleYear) +
                             "; asking again");
      t.reset();
    }
    if (t) {
      // Written only for an accepted answer and kept verbatim, because a claim stores this text
      // and the next run parses it back.
      newTime = body;
      *parsed = *t;
      backoff_.reset();
      co_return;
    }
    if (!request.ok()) platform::log::warning("Server time request failed: " + request.error());
    gamelog::error(LogItem::DailyNullAnswer, "null: call backend again" + body);
    const float delay = backoff_.nextDelay(world().random());
    platform::trace::emit("daily", {{"what", "retry"},
                                    {"attempt", backoff_.failures()},
                                    {"reason", !request.ok() ? "failed"
                                               : implausible ? "implausible"
                                                             : "unparsable"},
                                    {"delay", delay}});
    // Real time: a video that stops the game clock must not stop the retries.
    co_await platform::waitUnscaledSeconds(delay);
  }
}

// Without FirstTime nothing has been claimed yet, so day 1 is ready at once. Otherwise the whole
// days since the last claim decide: 0 resumes the countdown, 1 continues the series, 2 or more
// restart it. For example, 47 h is 1 whole day and keeps the stored Day, while 48 h is 2 and sets
// it back to 1.
Routine DailyRewardsManagerScript::InitialFetch() {
  std::chrono::sys_seconds now{};
  co_await FetchServerTime(&now);
  arrivalTime = now;
  platform::Store& prefs = store();
  if (!prefs.hasKey(kFirstTimeKey)) {
    prefs.setInt(kDayKey, 1);
    BecomeReady();
    co_return;
  }
  const std::string stored = prefs.getString(kLastTimeKey);
  long long daysAway = 0;
  if (std::optional<std::chrono::sys_seconds> last = parseServerTime(stored)) {
    departureTime = *last;
    travelTime = arrivalTime - departureTime;
    if (travelTime.count() < 0) {
      // A clock that went back (or a bad answer stored earlier) must not lock the calendar for days.
      platform::log::warning("Server time " + newTime + " is before the last claim " + stored +
                             "; the claim time moves back to it");
      prefs.setString(kLastTimeKey, newTime);
      prefs.flush();
      // A zero span means zero whole days, so the code below starts the countdown at 23:59:59.
      departureTime = arrivalTime;
      travelTime = std::chrono::seconds(0);
    }
    daysAway = wholeDays(travelTime);
  } else {
    platform::log::warning("Stored LastTime \"" + stored +
                           "\" is not a time; the reward series starts again");
    // These extremes are set by hand, not subtracted, since a difference from the earliest time
    // could overflow.
    departureTime = std::chrono::sys_seconds::min();
    travelTime = std::chrono::seconds::max();
    daysAway = 2;  // as far back as time goes
  }
  if (daysAway <= 0) {
    // A claim 10 h 20 min 31 s ago leaves 13:39:28. That is one second short of 24 hours; the tick
    // that finds 0:0:0 already reached makes up for it.
    const RewardCountdown left = RewardCountdown::fromTravelTime(travelTime);
    BeginCountdown(left.hour, left.min, left.sec);
    co_return;
  }
  if (daysAway >= 2) prefs.setInt(kDayKey, 1);
  BecomeReady();
}

// newTime still holds an older answer when the countdown ends, and the coming claim will store it
// as LastTime, so a current one is fetched first.
Routine DailyRewardsManagerScript::ReadyFetch() {
  std::chrono::sys_seconds now{};
  co_await FetchServerTime(&now, true);
  BecomeReady();
}

void DailyRewardsManagerScript::BecomeReady() {
  rewardReady = true;
  // The day is checked as it is read, so a damaged one is never reported or shown.
  platform::trace::emit("daily", {{"what", "ready"}, {"day", StoredDay(true)}});
  // rewardReady is already set here, so a hook that reads it sees the new state.
  if (dailyRewardHooks().ShowDailyRewardReady) dailyRewardHooks().ShowDailyRewardReady();
}

void DailyRewardsManagerScript::BeginCountdown(int hours, int minutes, int seconds) {
  hour = hours;
  min = minutes;
  sec = seconds;
  platform::trace::emit("daily", {{"what", "countdown"}, {"hour", hour}, {"min", min}, {"sec", sec}});
  // A tick that is still running is cancelled first, so the new count does not lose two seconds
  // per second.
  cancelInvoke("Countdown");
  invokeRepeating("Countdown", 1.0f, 1.0f, [this] { CountdownTick(); });
}

void DailyRewardsManagerScript::CountdownTick() {
  RewardCountdown left{hour, min, sec};
  // When tick returns false the count is still 0:0:0, so the label shows zeros while ReadyFetch
  // waits for its answer.
  if (!left.tick()) {
    cancelInvoke("Countdown");
    startRoutine(ReadyFetch());
  }
  hour = left.hour;
  min = left.min;
  sec = left.sec;
  if (platform::Label* text = timerText.get()) text->setText(left.text());
}

// The result lies in 1 to kCalendarDays, so day - 1 is never negative as an index; callers still
// check it against days.size(). The claim passes repair as false because it writes the next day
// itself.
int DailyRewardsManagerScript::StoredDay(bool repair) {
  platform::Store& prefs = store();
  const int day = prefs.getInt(kDayKey, 0);
  if (day >= 1 && day <= kCalendarDays) return day;
  // A fresh install has no day until the first answer; only a damaged store holds another value.
  if (!prefs.hasKey(kDayKey) && !prefs.hasKey(kFirstTimeKey)) return 1;
  gamelog::error(LogItem::DailyWrongDayFormat, "Wrong Day Format");
  if (repair) prefs.setInt(kDayKey, 1);
  return 1;
}

// The order matters: all tiles are reset, then the days before d are marked collected, then day d
// is highlighted if ready. With d = 3, tiles 1 and 2 show their badges and tile 3 is enlarged.
void DailyRewardsManagerScript::PrepareRewardMenu() {
  const int d = StoredDay(true);
  for (RewardDay& day : days) {
    if (DailyReward_Day* tile = day.script.get()) tile->UnCollected();
  }
  for (int i = 0; i < d - 1 && i < static_cast<int>(days.size()); ++i) {
    if (DailyReward_Day* tile = days[static_cast<size_t>(i)].script.get()) tile->Collect();
  }
  if (platform::Button* button = claimButton.get()) {
    button->object().setActive(rewardReady);
    if (platform::Object* caption = button->object().findChild("Label")) {
      if (auto* label = caption->getComponent<platform::Label>())
        label->setText("Claim Reward Day " + std::to_string(d));
    }
  }
  // While a time is still being fetched neither the button nor this row shows, as no reward is
  // ready and no countdown runs.
  if (platform::Object* row = timerRow.get()) row->setActive(!rewardReady && countingDown());
  if (rewardReady && d <= static_cast<int>(days.size())) {
    if (DailyReward_Day* tile = days[static_cast<size_t>(d - 1)].script.get()) tile->ReadyToCollect();
  }
}

void DailyRewardsManagerScript::ClaimRewardButton() {
  if (!rewardReady) {
    playSound("button");
    BeginClosing();
    return;
  }
  // Only the end of ClosingFade clears once, so the window has to close before another claim can
  // pay.
  if (once) return;
  Wallet* wallet = Wallet::Current("the daily reward claim");
  if (!wallet) return;  // the day stays claimable until the coins have somewhere to go
  once = true;
  const int d = StoredDay(false);
  const size_t index = static_cast<size_t>(d - 1);
  if (index < days.size()) {
    if (DailyReward_Day* tile = days[index].script.get()) tile->Collect();
  }
  gamelog::info(LogItem::DailyClaim, "Claim Reward Day " + std::to_string(d));
  // A day without a tile pays 0 but still advances the series.
  const int value = index < days.size() ? days[index].value : 0;
  // The coins and the consumed day reach the disk together, or neither does: the wallet's payment waits
  // in the same store for this flush.
  wallet->add(value, "daily reward");
  platform::Store& prefs = store();
  prefs.setString(kFirstTimeKey, "1");
  // The series wraps: day 6 is followed by day 1.
  prefs.setInt(kDayKey, d == kCalendarDays ? 1 : d + 1);
  prefs.setString(kLastTimeKey, newTime);
  prefs.flush();
  platform::trace::emit("daily", {{"what", "claimed"}, {"day", d}, {"coins", value}});
  // The first tick, one second later, turns 24:0:0 into 23:59:59.
  BeginCountdown(24, 0, 0);
  if (platform::ParticleSystem* particles = collectParticles.get()) particles->play();
  if (platform::Button* button = claimButton.get()) button->object().setActive(false);
  if (platform::Object* row = timerRow.get()) row->setActive(true);
  rewardReady = false;
  if (dailyRewardHooks().DailyRewardNotReady) dailyRewardHooks().DailyRewardNotReady();
  Vibrate(world(), kClaimVibrationMs);
}

void DailyRewardsManagerScript::OnCloseButtonPressed() {
  playSound("button");
  BeginClosing();
}

void DailyRewardsManagerScript::BeginClosing() { startRoutine(ClosingFade()); }

Routine DailyRewardsManagerScript::ClosingFade() {
  // The frame the fade's time runs out is the one that closes the window.
  co_await platform::tween(kClosingFadeSeconds,
                           [this](float k) {
                             if (platform::OpacityGroup* group = windowsCG.get()) group->setAlpha(1.0f - k);
                           },
                           {.endInArrivalFrame = true});
  // The group's alpha stays at 0 after this, so opening the holder again has to bring it back.
  if (platform::Object* window = rewardPanelHolder.get()) window->setActive(false);
  once = false;
}
