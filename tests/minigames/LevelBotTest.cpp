// Every level of the level table played by its bot, headless, from a fresh data folder holding the
// level's number: `--autoplay win` must end in the level's "win" line and `--autoplay lose` in its
// "loss" line (a level with no way to be lost: its win, untouched), for seeds 1 to 20, touching only the
// input model. The tests' own tap level is one more row, added the way an author adds a level.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "TapLevel.h"
#include "app/Session.h"
#include "core/FlowTestSupport.h"
#include "minigames/LevelTable.h"
#include "platform/runtime/Log.h"
#include "platform/store/Store.h"

namespace {

const bool kTapLevelAdded = [] {
  levelTable().push_back(tapLevelRow());
  return true;
}();

// What a level's own rules add to the outcome, checked on the run's trace, and how long a play may take
// in game time. Levels without an entry are held to the outcome alone, within the longest countdown of
// the game (60 s) plus the start panel and the end screens.
struct Expectation {
  float winSeconds = 75.0f;
  float loseSeconds = 75.0f;
  std::function<void(const flowtest::TraceRecorder& trace, bool lose)> check;
  int loseRound = 1;    // the round of the chain the lose run plays: difficulty grows with each round
  bool losable = true;  // a level whose rules have no loss: its lose bot plays badly and still wins
};

int count(const flowtest::TraceRecorder& trace, const char* event, const char* field = nullptr,
          int value = 0) {
  int n = 0;
  for (const auto& e : trace.named(event)) n += !field || e[field] == value ? 1 : 0;
  return n;
}

const std::map<std::string, Expectation>& expectations() {
  static const std::map<std::string, Expectation> m = {
      {"ParkingCar",  // a clean line wins; losing takes a cone per life
       {20.0f, 30.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "vibrate", "ms", 300), lose ? 3 : 0);
        }}},
      {"TrafficControl",  // no crash on the way to a win
       {15.0f, 15.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          if (!lose) {
            EXPECT_EQ(count(trace, "vibrate", "ms", 300), 0);
          }
        }}},
      {"TrafficWarden",  // every car through without a crash; losing takes exactly one
       {60.0f, 40.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "vibrate", "ms", 300), lose ? 1 : 0);
        }}},
      {"CarChase",  // the ram comes within seconds; the loss is the 40 s countdown, from the start tap
       {12.0f, 45.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          if (lose) {
            const auto started = trace.named("timer_started");
            const auto loss = trace.named("loss");
            ASSERT_FALSE(started.empty());
            ASSERT_FALSE(loss.empty());
            EXPECT_NEAR(loss.front()["t"].get<double>() - started.front()["t"].get<double>(), 40.0, 0.2);
          }
        }}},
      {"Donutes",  // a good donut, or a raw one for the lose bot: the level cannot be lost
       {20.0f, 20.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "donut_station_done"), 3);
          EXPECT_EQ(count(trace, "vibrate", "ms", 300), lose ? 1 : 0);
        },
        1, false}},
      {"StampApproval",  // one stamp per document, every life kept; three documents from round 2 on
       {12.0f, 15.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "stamp_pressed"), lose ? 3 : 2);
          if (!lose) {
            EXPECT_EQ(count(trace, "lives", "count", 2), 0);
          }
        },
        2}},
      {"WirelessPhone",  // repaired well within the countdown, or the countdown runs out with no part fitted
       {12.0f, 50.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          if (lose) {
            EXPECT_EQ(count(trace, "phone_part_fitted"), 0);
          }
        }}},
      {"DefuseBomb",  // defused with every life left, or lost on three wrong parts with nothing defused
       {15.0f, 12.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "vibrate", "ms", 300), lose ? 3 : 0);
          if (lose) {
            EXPECT_EQ(count(trace, "bomb_part_done"), 0);
          }
        }}},
      {"Helicopter",  // three rescues before the flight ends; never lost, its flight's end wins it untouched
       {15.0f, 20.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "rescue"), lose ? 0 : 3);
        },
        1, false}},
      {"PaperToss",  // three throws, three baskets; losing is three balls dropped on the desk
       {10.0f, 12.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "vibrate", "ms", 250), lose ? 3 : 0);
          if (!lose) {
            EXPECT_EQ(count(trace, "paper_thrown"), 3);
          }
        }}},
      {"ShootingTarget",  // nine shots, nine hits, well within the countdown; the countdown is the only loss
       {15.0f, 40.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          int hits = 0;
          for (const auto& e : trace.named("shot")) hits += e["hit"] == true ? 1 : 0;
          EXPECT_EQ(count(trace, "shot"), lose ? 0 : 9);
          EXPECT_EQ(hits, lose ? 0 : 9);
        }}},
      {"LineUp",  // the right suspect arrested well within the countdown, or a wrong one at once
       {10.0f, 10.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          ASSERT_EQ(count(trace, "lineup_arrest"), 1);
          EXPECT_EQ(trace.named("lineup_arrest").front()["right"], !lose);
        }}},
      {"SecurityCheck",  // every item found well within the countdown; only the countdown loses
       {25.0f, 75.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          if (lose) {
            EXPECT_EQ(count(trace, "timer_expired"), 1);
          }
        }}},
      {"ScanDollars",  // both fakes with no life lost, or three genuine notes
       {10.0f, 10.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "vibrate", "ms", 250), lose ? 3 : 0);
          EXPECT_EQ(count(trace, "vibrate", "ms", 75), lose ? 0 : 2);
        }}},
      {"SpyListener",  // the criminal's flat with no life lost, or three quiet ones
       {10.0f, 10.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "vibrate", "ms", 300), lose ? 3 : 0);
        }}},
      {"DragPuzzle",  // solved well within the countdown, or the countdown runs out with nothing placed
       {15.0f, 70.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          if (lose) {
            EXPECT_EQ(count(trace, "puzzle_piece_placed"), 0);
          }
        }}},
      {"StopAssassin",  // every assassin tackled in time; to lose, an innocent tapped per life
       {15.0f, 5.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "assassin_stopped"), lose ? 0 : 3);
          EXPECT_EQ(count(trace, "innocent_tapped"), lose ? 3 : 0);
          EXPECT_EQ(count(trace, "assassin_shot"), 0);
        }}},
      {"ArchivingSorting",  // sorted without a wrong shelf; to lose, a wrong shelf per life
       {15.0f, 5.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "archive_wrong_shelf"), lose ? 3 : 0);
        }}},
      {"BalancedLine",  // across without a wobble; to lose, a wobble per life
       {20.0f, 8.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          EXPECT_EQ(count(trace, "rope_wobble"), lose ? 3 : 0);
          if (!lose) {
            EXPECT_EQ(count(trace, "rope_checkpoint"), 3);
          }
        }}},
      {"KeyPuzzle",  // the cop eats the donut well within the countdown; to lose, the robber gets it first
       {25.0f, 12.0f,
        [](const flowtest::TraceRecorder& trace, bool lose) {
          ASSERT_EQ(count(trace, "donut_eaten"), 1);
          EXPECT_EQ(trace.named("donut_eaten").front()["walker"], lose ? "Robber" : "BlueCop");
        }}},
  };
  return m;
}

struct Play {
  int wins = 0;
  int losses = 0;
  long long frames = 0;
  bool stayed = true;  // every level load was this level's scene
};

Play play(const RegisteredLevel& level, bool lose, uint64_t seed, const Expectation& expect) {
  platform::log::setStderrEnabled(false);
  flowtest::TempDir data;
  {
    platform::Store store({.dataDir = data.path.string()});
    const int round = lose ? expect.loseRound : 1;
    store.setInt("levelIndex", level.sceneIndex + (round - 1) * static_cast<int>(registeredLevels().size()));
    store.flush();
  }
  flowtest::TraceRecorder trace;
  Options options;
  options.headless = true;
  options.autoplay = true;
  options.autoplayLose = lose;
  options.seed = seed;
  options.dataDir = data.path.string();
  Play run;
  {
    Session session(options);
    EXPECT_TRUE(session.prepare());
    session.start(false);
    const long long maxFrames =
        static_cast<long long>((lose ? expect.loseSeconds : expect.winSeconds) * 60.0f);
    for (; run.frames < maxFrames; ++run.frames) {
      session.frame(1.0f / 60.0f);
      // Either outcome ends the run: a wrong one fails the checks below at once.
      if (!trace.named("loss").empty() || !trace.named("win").empty()) break;
    }
    session.finish();
  }
  for (const auto& e : trace.named("level_loaded"))
    run.stayed = run.stayed && e["buildIndex"] == level.sceneIndex;
  run.wins = count(trace, "win");
  run.losses = count(trace, "loss");
  if (expect.check) expect.check(trace, lose);
  return run;
}

}  // namespace

void PrintTo(const RegisteredLevel& level, std::ostream* out) { *out << level.row->sceneName; }

namespace {

using BotCase = std::tuple<RegisteredLevel, bool, uint64_t>;  // level, lose, seed

class LevelBot : public testing::TestWithParam<BotCase> {};

std::string caseName(const testing::TestParamInfo<BotCase>& info) {
  const auto& [level, lose, seed] = info.param;
  return std::string(level.row->sceneName) + (lose ? "_lose_" : "_win_") + std::to_string(seed);
}

}  // namespace

TEST_P(LevelBot, EndsInItsGoalsOutcome) {
  const auto& [level, lose, seed] = GetParam();
  const auto found = expectations().find(level.row->sceneName);
  const Expectation expect = found == expectations().end() ? Expectation{} : found->second;
  const Play run = play(level, lose, seed, expect);
  const bool lost = lose && expect.losable;
  EXPECT_EQ(run.wins, lost ? 0 : 1) << "after " << run.frames << " frames";
  EXPECT_EQ(run.losses, lost ? 1 : 0) << "after " << run.frames << " frames";
  EXPECT_TRUE(run.stayed);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelBot,
                         testing::Combine(testing::ValuesIn(registeredLevels()), testing::Bool(),
                                          testing::Range<uint64_t>(1, 21)),
                         caseName);
