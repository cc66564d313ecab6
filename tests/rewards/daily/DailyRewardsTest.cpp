// The calendar end to end against the real time server on loopback, with a faked clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/LogItems.h"
#include "core/Wallet.h"
#include "platform/runtime/Config.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "platform/services/http/HttpSystem.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/UISystem.h"
#include "rewards/daily/DailyRewardHooks.h"
#include "rewards/daily/DailyRewardsWindow.h"
#include "rewards/daily/ServerTime.h"
#include "tools/timeserver/BackgroundTimeServer.h"
#include "tools/timeserver/ServerClock.h"
#include "ui/UIManager.h"

namespace {

using timeserver::ServerClock;

// The tests here run the calendar inside a small game scene, in most cases against a loopback time
// server whose clock is frozen. GameRun writes the stored values first, builds the calendar with
// its window closed, and then steps frames until the fetch has led either to a ready reward or to
// a countdown. Outcomes are read from the calendar, the store, the coin total, the log and the
// trace events gathered during the run. Waiting for an answer needs stepUntil, which lets real
// time pass; stepSeconds moves only game time.
constexpr const char* kNow = "2026-12-23 10:00:00";
const int kValues[6] = {100, 150, 200, 250, 300, 500};

// Negative values go back in time: shifted(-30 * 3600) gives "2026-12-22 04:00:00". The parse
// result is dereferenced directly, so kNow must stay in the form parseTime accepts.
std::string shifted(long long seconds) {
  return ServerClock::formatTime(*ServerClock::parseTime(kNow) + std::chrono::seconds(seconds));
}

// A field left empty writes no key at all, so the default Stored is a first run and not a run with
// blank values.
struct Stored {
  std::optional<std::string> lastTime;  // with FirstTime when set
  std::optional<int> day;
};

// One run of the game's main scene as far as the calendar sees it.
class GameRun {
 public:
  // The address, the stored keys and the hooks are all in place before buildDailyRewards, so the
  // calendar cannot start from a half-prepared scene. timeoutSeconds limits both the connection
  // and the whole request.
  explicit GameRun(const std::string& url, const Stored& stored = {}, const std::string& dataDir = {},
                   double timeoutSeconds = 10.0) {
    platform::log::setStderrEnabled(false);
    // The observer is set before any system exists, so events sent during construction are kept
    // too. The lambda captures nothing; the vector reaches it through the user pointer, which is
    // why the destructor has to unhook it.
    platform::trace::setObserver(
        [](void* user, const platform::trace::Fields& line) {
          static_cast<std::vector<platform::trace::Fields>*>(user)->push_back(line);
        },
        &events);
    world.addSystem<platform::StoreSystem>(platform::StoreDef{.dataDir = dataDir});
    auto& config = world.addSystem<platform::Config>();
    // With an empty url the setting stays absent, which is the case
    // NoEndpointStaysIdleAndSaysSoOnce needs.
    if (!url.empty()) config.set(DailyRewardsManagerScript::kTimeUrlSetting, url);
    world.addSystem<platform::HttpSystem>(
        platform::HttpClientDef{.timeoutSeconds = timeoutSeconds, .connectTimeoutSeconds = timeoutSeconds});
    world.addSystem<platform::UISystem>(world);
    platform::Store& prefs = store();
    if (stored.lastTime) {
      prefs.setString("FirstTime", "1");
      prefs.setString("LastTime", *stored.lastTime);
    }
    if (stored.day) prefs.setInt("Day", *stored.day);
    dailyRewardHooks().ShowDailyRewardReady = [this] { ++readyCalls; };
    dailyRewardHooks().DailyRewardNotReady = [this] { ++notReadyCalls; };
    // Coin expectations are this 1000 plus the prizes claimed since.
    world.createObject("GameManager").addComponent<Wallet>().add(1000, "earlier play");
    ui = &world.createObject("UIManager").addComponent<UIManager>();
    window = &world.createObject("DailyRewardsWindow");
    // The window stays inactive until open(), yet settle() is expected to succeed before that:
    // fetching and counting must not depend on the window being shown.
    window->setActive(false);
    DailyRewardsDef def;
    for (int i = 0; i < 6; ++i) def.values[static_cast<size_t>(i)] = kValues[i];
    manager = &buildDailyRewards(world, *window, def);
  }
  // The observer, the hooks and the instance pointers are global and refer to this run. They are
  // cleared here, before the members are destroyed, so that the next GameRun in a loop starts
  // without them.
  ~GameRun() {
    platform::trace::setObserver(nullptr, nullptr);
    dailyRewardHooks() = {};
    DailyRewardsManagerScript::instance = nullptr;
    UIManager::instance = nullptr;
    Wallet::instance = nullptr;
  }

  platform::Store& store() { return world.system<platform::StoreSystem>()->store(); }

  // Frames of dt with a short real pause each, until done() or the real-time bound runs out.
  template <class Done>
  bool stepUntil(Done done, double realSeconds = 5.0, float dt = 1.0f / 60.0f) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
      world.step(dt);
      if (done()) return true;
      // The server answers in real time, and without this pause the frames would race through game
      // time, and with it the retry waits, long before a reply could arrive.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // These are the two outcomes of a usable answer. A failed fetch reaches neither, so the result
  // is then false after five real seconds.
  bool settle() {
    return stepUntil([this] { return manager->rewardReady || manager->countingDown(); });
  }
  // Rounding matters because 0.1f is slightly more than 0.1: 1.0 / 0.1f is just under 10, and
  // truncating it would run nine frames and miss the one-second tick.
  void stepSeconds(double seconds, float dt = 0.1f) {
    for (long long i = 0, n = std::llround(seconds / dt); i < n; ++i) world.step(dt);
  }
  void open() {
    window->setActive(true);
    manager->PrepareRewardMenu();
    world.step(1.0f / 60.0f);
  }
  // Returns copies in the order the events came, so the result stays valid while later frames
  // append to events, and index i of the "retry" list is attempt i + 1.
  std::vector<platform::trace::Fields> daily(const std::string& what) const {
    std::vector<platform::trace::Fields> out;
    for (const auto& e : events) {
      if (e["event"] == "daily" && e["what"] == what) out.push_back(e);
    }
    return out;
  }
  platform::Button& claimButton() { return *manager->claimButton; }

  std::vector<platform::trace::Fields> events;
  int readyCalls = 0;
  int notReadyCalls = 0;
  platform::LogCapture log;
  // Declared after events and log, so it is destroyed before them and both still exist while its
  // systems shut down.
  platform::World world;
  UIManager* ui = nullptr;
  platform::Object* window = nullptr;
  DailyRewardsManagerScript* manager = nullptr;
};

// Because the clock stands still, each fetch gets the same text however slowly the test runs, and
// countdown texts can be compared exactly.
timeserver::TimeServerDef frozenAt(const char* now, timeserver::Mode mode = timeserver::Mode::Ok) {
  timeserver::TimeServerDef def;
  def.fakeNow = ServerClock::parseTime(now);
  def.frozen = true;
  def.mode = mode;
  return def;
}

TEST(DailyRewards, ReadinessFromTheStoredReferenceTime) {
  timeserver::BackgroundTimeServer server(frozenAt(kNow));
  ASSERT_TRUE(server.ok()) << server.error();
  struct Case {
    const char* name;
    Stored stored;
    bool ready;
    int dayAfter;
    const char* firstText;  // the countdown after its first tick, when not ready
  };
  // Whole days since the reference decide the outcome: 30 h is one day, so day 4 is kept, while 50
  // h is two days and the series restarts at 1. Under a day, the countdown starts at 23:59:59 less
  // the span: 10:20:30 leaves 13:39:29, and the first tick shows 13:39:28. A reference in the
  // future is pulled back to now, so its span is zero and the first tick shows 23:59:58.
  const Case cases[] = {
      {"first run ever", {}, true, 1, nullptr},
      {"30 h later: the series goes on", {shifted(-30 * 3600), 4}, true, 4, nullptr},
      {"50 h later: the series starts again", {shifted(-50 * 3600), 4}, true, 1, nullptr},
      {"10 h 20 min 30 s later", {shifted(-(10 * 3600 + 20 * 60 + 30)), 2}, false, 2, "13:39:28"},
      {"reference 5 h in the future: the wait is still one day",
       {shifted(5 * 3600), 3},
       false,
       3,
       "23:59:58"},
      {"unparsable reference", {std::string("23/12/2026 10:00:00"), 5}, true, 1, nullptr},
      {"reference from a clock in another form", {std::string("12/22/2026 9:00:00 AM"), 2}, true, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run(server.url(), c.stored);
    ASSERT_TRUE(run.settle());
    EXPECT_EQ(run.manager->rewardReady, c.ready);
    // The fallback 0 matches no dayAfter, so a Day that was never written fails here.
    EXPECT_EQ(run.store().getInt("Day", 0), c.dayAfter);
    EXPECT_EQ(run.manager->newTime, kNow);
    if (c.ready) {
      ASSERT_EQ(run.daily("ready").size(), 1u);
      EXPECT_EQ(run.daily("ready")[0]["day"], c.dayAfter);
      continue;
    }
    EXPECT_LE(*parseServerTime(run.store().getString("LastTime")), *parseServerTime(kNow))
        << "a claim time after the server's is pulled back to it";
    EXPECT_EQ(run.manager->timerText->text(), "");  // unchanged before the first tick
    run.stepSeconds(1.0f);
    EXPECT_EQ(run.manager->timerText->text(), c.firstText);
    EXPECT_TRUE(run.daily("ready").empty());
    // The event marks the start of the countdown and is not repeated by its ticks.
    EXPECT_EQ(run.daily("countdown").size(), 1u);
  }
}

TEST(DailyRewards, ClaimPaysOnceAndStoresCoinsWithTheDay) {
  // The process id keeps test processes running side by side out of each other's store. The
  // directory is emptied first because leftovers from an earlier process with the same id would
  // change the starting state.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("precinct_daily_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  timeserver::BackgroundTimeServer server(frozenAt(kNow));
  ASSERT_TRUE(server.ok()) << server.error();
  {
    // Day 6 is the last one, so this claim also covers the wrap back to day 1. The run lives in
    // its own block so that its store is closed before the directory is opened again.
    GameRun run(server.url(), {shifted(-30 * 3600), 6}, dir.string());
    ASSERT_TRUE(run.settle());
    ASSERT_TRUE(run.manager->rewardReady);
    run.open();
    EXPECT_TRUE(run.claimButton().object().activeInHierarchy());
    EXPECT_EQ(run.claimButton().object().findChild("Label")->getComponent<platform::Label>()->text(),
              "Claim Reward Day 6");
    // Tiles 1-5 collected, 6 ready.
    for (int i = 0; i < 6; ++i) {
      DailyReward_Day& tile = *run.manager->days[static_cast<size_t>(i)].script;
      EXPECT_EQ(tile.collectedState->activeSelf(), i < 5) << i;
    }
    EXPECT_FLOAT_EQ(run.manager->days[5].script->UnCollectedImage->transform().localScale().x, 1.4f);

    run.manager->ClaimRewardButton();
    run.manager->ClaimRewardButton();  // a quick second press
    run.world.step(1.0f / 60.0f);
    // 1000 + 500 = 1500; a second payment from the repeated press would make it 2000.
    EXPECT_EQ(run.ui->coins(), 1000 + kValues[5]);
    EXPECT_EQ(run.log.count(LogItem::DailyClaim), 1);  // day 6
    EXPECT_FALSE(run.manager->rewardReady);
    EXPECT_FALSE(run.claimButton().object().activeSelf());
    EXPECT_TRUE(run.manager->countingDown());
    EXPECT_EQ(run.readyCalls, 1);  // the HUD's button shook while the day was ready, and stopped
    EXPECT_EQ(run.notReadyCalls, 1);
    ASSERT_EQ(run.daily("claimed").size(), 1u);
    EXPECT_EQ(run.daily("claimed")[0]["day"], 6);
    EXPECT_EQ(run.store().pendingCount(), 0);  // flushed with the claim, not at the next level change
    run.stepSeconds(1.0f);
    // After a claim the wait is a full 24 hours, so one tick gives 23:59:59. After a fetch with a
    // zero span the same tick gives 23:59:58.
    EXPECT_EQ(run.manager->timerText->text(), "23:59:59");
  }
  // What reached the disk: the new coin total together with the consumed day.
  platform::Store reopened(platform::StoreDef{.dataDir = dir.string(), .flushOnClose = false});
  // The reading store has flushOnClose off and serves only to look at what was saved. Coins, day
  // and reference time must all be there: coins without the new day would let the same day be paid
  // again after a restart.
  EXPECT_EQ(reopened.getInt("coinCollected"), 1000 + kValues[5]);
  EXPECT_EQ(reopened.getInt("Day"), 1);
  EXPECT_EQ(reopened.getString("FirstTime"), "1");
  EXPECT_EQ(reopened.getString("LastTime"), kNow);
  std::filesystem::remove_all(dir);
}

TEST(DailyRewards, DamagedDayStartsTheSeriesAgain) {
  timeserver::BackgroundTimeServer server(frozenAt(kNow));
  ASSERT_TRUE(server.ok()) << server.error();
  // Valid days are 1 to 6, so these values lie on both sides of the range, with 0 and 7 right at
  // its edges.
  for (int bad : {0, 7, 9, -3}) {
    SCOPED_TRACE(bad);
    GameRun run(server.url(), {shifted(-30 * 3600), bad});
    ASSERT_TRUE(run.settle());
    ASSERT_TRUE(run.manager->rewardReady);
    ASSERT_EQ(run.daily("ready").size(), 1u);
    EXPECT_EQ(run.daily("ready")[0]["day"], 1) << "mended before it is reported";
    run.open();
    EXPECT_TRUE(run.log.has(LogItem::DailyWrongDayFormat));
    EXPECT_FLOAT_EQ(run.manager->days[0].script->UnCollectedImage->transform().localScale().x, 1.4f);
    run.manager->ClaimRewardButton();
    EXPECT_EQ(run.ui->coins(), 1000 + kValues[0]);
    EXPECT_EQ(run.store().getInt("Day"), 2);
  }
}

TEST(DailyRewards, ClosingAfterAClaimAllowsTheNextDay) {
  timeserver::BackgroundTimeServer server(frozenAt(kNow));
  ASSERT_TRUE(server.ok()) << server.error();
  GameRun run(server.url());
  ASSERT_TRUE(run.settle());
  run.open();
  run.manager->ClaimRewardButton();
  run.manager->ClaimRewardButton();  // nothing ready any more: this one closes the window
  // Long enough for the window to fade out and deactivate itself.
  run.stepSeconds(0.6f);
  EXPECT_FALSE(run.window->activeSelf());
  EXPECT_FLOAT_EQ(run.manager->windowsCG->alpha(), 0.0f);
  EXPECT_FALSE(run.manager->once);
  // A day of game time later the ready fetch asks the server again and the next day is claimable.
  run.world.time().maximumDeltaTime = 1.0f;  // a day of one-second frames: one tick each
  // That is 86401 one-second frames, one more than the day's wait. The server's clock is frozen,
  // so the day passes only on the game's side.
  run.stepSeconds(24 * 3600.0 + 1.0, 1.0f);
  // The countdown's end only starts a new fetch, and its answer needs real time to arrive.
  ASSERT_TRUE(run.stepUntil([&] { return run.manager->rewardReady; }));
  run.open();
  EXPECT_GT(run.manager->windowsCG->alpha(), 0.0f);  // fading back in
  run.manager->ClaimRewardButton();
  // Day 1 and day 2 together: 1000 + 100 + 150 = 1250.
  EXPECT_EQ(run.ui->coins(), 1000 + kValues[0] + kValues[1]);
  EXPECT_EQ(run.store().getInt("Day"), 3);
}

TEST(DailyRewards, NoEndpointStaysIdleAndSaysSoOnce) {
  GameRun run("");
  // Three seconds exceed the longest possible first retry wait, 2 s plus 20 percent, so a retry or
  // a second message would have shown up by now.
  run.stepSeconds(3.0f);
  EXPECT_FALSE(run.manager->rewardReady);
  EXPECT_FALSE(run.manager->countingDown());
  EXPECT_EQ(run.daily("idle").size(), 1u);
  EXPECT_EQ(run.log.count(LogItem::DailyNoEndpoint), 1);
}

// A server that is down, too slow or talking nonsense: the frame never waits on it, the retries back
// off instead of hammering it, and nothing is paid.
TEST(DailyRewards, UnreachableServerBacksOffAndPaysNothing) {
  struct Case {
    const char* name;
    timeserver::Mode mode;
    bool down;
    const char* reason;
    // Rows that test the transport leave this out and get the normal time; only the implausible
    // clocks set it.
    const char* now = kNow;
  };
  const Case cases[] = {
      {"down", timeserver::Mode::Ok, true, "failed"},
      {"slow past the timeout", timeserver::Mode::Slow, false, "failed"},
      {"garbage", timeserver::Mode::Garbage, false, "unparsable"},
      {"hangs up", timeserver::Mode::Close, false, "failed"},
      // Well-formed but not a clock to trust: paying on it could pay twice or lock the calendar.
      {"far future", timeserver::Mode::Ok, false, "implausible", "9999-12-31 23:59:59"},
      {"the epoch", timeserver::Mode::Ok, false, "implausible", "1970-01-01 00:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    timeserver::TimeServerDef def = frozenAt(c.now, c.mode);
    // Well above the client's 0.4 s timeout, so the slow row cannot succeed.
    def.delaySeconds = 3.0;
    std::string url;
    {
      // Held in this block so that the "down" row can take a real address and then lose the server
      // at the closing brace. The other rows finish inside the block while it still runs.
      auto server = std::make_unique<timeserver::BackgroundTimeServer>(def);
      ASSERT_TRUE(server->ok()) << server->error();
      url = server->url();
      if (!c.down) {
        GameRun run(url, {}, {}, 0.4);
        // Frames of a quarter second: three retries need 2 + 4 + 8 s of back-off.
        const auto begin = std::chrono::steady_clock::now();
        int frames = 0;
        run.stepUntil([&] { return ++frames, run.daily("retry").size() >= 3; }, 15.0, 0.25f);
        const auto retries = run.daily("retry");
        ASSERT_GE(retries.size(), 3u);
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(15));
        for (size_t i = 0; i < retries.size(); ++i) {
          EXPECT_EQ(retries[i]["attempt"], static_cast<int>(i) + 1);
          EXPECT_EQ(retries[i]["reason"], c.reason);
          // The waits double from 2 s, with up to 20 percent either way: the second may be 3.2 to
          // 4.8 s. The extra 1e-3 absorbs float rounding.
          const double base = 2.0 * (1 << i);
          EXPECT_GE(retries[i]["delay"].get<double>(), base * 0.8 - 1e-3);
          EXPECT_LE(retries[i]["delay"].get<double>(), base * 1.2 + 1e-3);
        }
        // The first request and three retries at most; more would mean the waits are not being
        // kept.
        EXPECT_LE(server->connectionsAccepted(), 4);
        EXPECT_FALSE(run.manager->rewardReady);
        EXPECT_FALSE(run.manager->countingDown());
        // Day must stay absent, or a later good answer would no longer find a first run.
        EXPECT_FALSE(run.store().hasKey("Day"));
        run.open();
        EXPECT_FALSE(run.claimButton().object().activeSelf());
        // Calls the handler directly although the button is hidden, so the refusal to pay has to
        // come from the handler itself.
        run.manager->ClaimRewardButton();
        EXPECT_EQ(run.ui->coins(), 1000);
        EXPECT_TRUE(run.log.has(LogItem::DailyNullAnswer));
        continue;
      }
    }
    // The port is free again: nothing listens there.
    GameRun run(url, {}, {}, 0.4);
    run.stepUntil([&] { return run.daily("retry").size() >= 3; }, 15.0, 0.25f);
    const auto retries = run.daily("retry");
    ASSERT_GE(retries.size(), 3u);
    EXPECT_EQ(retries[0]["reason"], c.reason);
    EXPECT_FALSE(run.manager->rewardReady);
    EXPECT_TRUE(run.log.has(LogItem::DailyNullAnswer));  // nothing came back at all
  }
}

}  // namespace
