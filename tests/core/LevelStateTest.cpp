// The level's state: reports held through a pause, one path each to the win and the loss, and the UI
// handing its losses (last life, countdown) to the level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/FlowTestSupport.h"
#include "core/LevelManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

using namespace flowtest;

namespace {

// Writes down what reaches its hooks; the first bad action loses, the third good one wins.
class ScriptedLevel : public LevelManager {
  PRECINCT_COMPONENT(ScriptedLevel)
 public:
  std::vector<std::string> delivered;
  int good = 0;
  // The report is written down before the state changes, so the action that ends the level is
  // itself in `delivered`. That is why a held loss leaves {"bad"} and a held win leaves three
  // "good" entries.
  void OnLevelAction(bool ok) override {
    delivered.push_back(ok ? "good" : "bad");
    if (!ok) lose();
    // `good` goes up only for a good action, and the win goes through the overridden
    // LevelCompleted. A fourth good action would no longer match 3.
    if (ok && ++good == 3) LevelCompleted();
  }
  void OnBadLevelAction() override { delivered.push_back("badAction"); }
  void OnLevelProgress(float value) override { delivered.push_back("progress " + std::to_string(value)); }
  void LevelCompleted() override { win(); }
};

// A level alone in a world, with no UI and no frames stepped, so the state changes under test must
// come from the calls themselves. `level` points into `world` and is valid only as long as this
// struct.
struct Bare {
  platform::World world;
  ScriptedLevel* level = nullptr;
  Bare() {
    platform::log::setStderrEnabled(false);
    level = &world.createObject("Level").addComponent<ScriptedLevel>();
  }
};

TEST(LevelStateTest, ReportsCountOnlyWhilePlayingAndWaitOutAPause) {
  using Act = std::function<void(LevelManager&)>;
  const Act start = [](LevelManager& l) { l.StartLevelPlaying(); };
  const Act pause = [](LevelManager& l) { l.PauseLevelPlaying(); };
  const Act resume = [](LevelManager& l) { l.ResumeLevelPlaying(); };
  const Act stop = [](LevelManager& l) { l.StopLevelPlaying(); };
  const Act good = [](LevelManager& l) { l.reportAction(true); };
  const Act bad = [](LevelManager& l) { l.reportAction(false); };
  const Act badAction = [](LevelManager& l) { l.reportBadAction(); };
  const Act progress = [](LevelManager& l) { l.reportProgress(0.5f); };
  const Act win = [](LevelManager& l) { l.win(); };
  const Act lose = [](LevelManager& l) { l.lose(); };
  // One script: `acts` run in order on a fresh level, then the delivered reports, the end state
  // and the number of reports still waiting are compared.
  struct Case {
    const char* name;
    std::vector<Act> acts;
    std::vector<std::string> delivered;
    LevelState state;
    size_t held;
  };
  // The held win traced: three good reports and a bad one wait through the pause. Resume delivers
  // them in order, the third good one calls win(), and the bad one is discarded instead of
  // delivered, so nothing stays held.
  const Case cases[] = {
      {"intro ignores reports", {good, bad, progress}, {}, LevelState::Intro, 0},
      {"playing delivers at once",
       {start, progress, badAction},
       {"progress 0.500000", "badAction"},
       LevelState::Playing,
       0},
      {"paused holds", {start, pause, good, progress}, {}, LevelState::Paused, 2},
      {"resume delivers in order",
       {start, pause, progress, good, badAction, resume},
       {"progress 0.500000", "good", "badAction"},
       LevelState::Playing,
       0},
      {"a held loss drops what follows it", {start, pause, bad, good, resume}, {"bad"}, LevelState::Lost, 0},
      {"a held win drops what follows it",
       {start, pause, good, good, good, bad, resume},
       {"good", "good", "good"},
       LevelState::Won,
       0},
      {"won ignores reports and pauses", {start, win, pause, good, resume}, {}, LevelState::Won, 0},
      {"lost ignores reports", {start, bad, good, bad}, {"bad"}, LevelState::Lost, 0},
      {"no loss after a win", {start, win, lose}, {}, LevelState::Won, 0},
      {"no win after a loss", {start, lose, win}, {}, LevelState::Lost, 0},
      {"a lost level does not start again", {start, lose, start}, {}, LevelState::Lost, 0},
      {"a second pause is one pause", {start, pause, pause, good, resume}, {"good"}, LevelState::Playing, 0},
      {"stop drops held reports and waits for a start",
       {start, pause, good, stop, good, start, progress},
       {"progress 0.500000"},
       LevelState::Playing,
       0},
      {"a resume without a pause changes nothing", {resume, good}, {}, LevelState::Intro, 0},
  };
  for (const Case& c : cases) {
    // A new level and a new recorder for each script, so neither the count of good actions nor an
    // earlier outcome line carries over.
    Bare bare;
    TraceRecorder trace;
    for (const Act& act : c.acts) act(*bare.level);
    EXPECT_EQ(bare.level->delivered, c.delivered) << c.name;
    EXPECT_EQ(bare.level->state(), c.state) << c.name << ": " << levelStateName(bare.level->state());
    // `isPlaying` is a second view of the state and has to agree with it after every script,
    // paused and ended levels included.
    EXPECT_EQ(bare.level->isPlaying, c.state == LevelState::Playing) << c.name;
    EXPECT_EQ(bare.level->heldReportCount(), c.held) << c.name;
    EXPECT_EQ(trace.named("win").size() + trace.named("loss").size(), bare.level->ended() ? 1u : 0u)
        << c.name << ": one outcome line, once";
  }
}

// Whichever way the UI finds the loss, the level has to end up Lost with one trace line, and the
// UI has to know it too.
TEST(LevelStateTest, TheUIsLossesGoThroughTheLevel) {
  struct Case {
    const char* name;
    std::function<void(FlowWorld&)> lose;
  };
  const Case cases[] = {
      {"last life",
       [](FlowWorld& run) {
         // A run starts with three lives, so the third call takes the last one and triggers the
         // loss.
         for (int i = 0; i < 3; ++i) run.ui().DecreaseLive();
       }},
      {"countdown",
       [](FlowWorld& run) {
         run.ui().StartTimer(1.0f);
         // At about sixty steps a second, 70 steps are roughly 1.17 s, enough for the one-second
         // countdown to run out.
         run.step(70);
       }},
      {"a level that loses at once", [](FlowWorld& run) { run.ui().OnLoseLevel(); }},
  };
  for (const Case& c : cases) {
    FlowWorld run({.levelScenes = 1});
    run.launch();
    run.level()->StartLevelPlaying();
    // Recording starts after the launch and the level's start, so the counts below cover the loss
    // alone.
    TraceRecorder trace;
    c.lose(run);
    EXPECT_EQ(run.level()->state(), LevelState::Lost) << c.name;
    EXPECT_FALSE(run.level()->isPlaying) << c.name;
    EXPECT_EQ(trace.named("loss").size(), 1u) << c.name;
    EXPECT_TRUE(run.ui().levelLost) << c.name;
    run.ui().OnLoseLevel();  // a second loss of the same level changes nothing
    // More than a second of frames gives a repeated loss or a second lose screen time to turn up
    // in the trace before the counts are taken.
    run.step(70);
    EXPECT_EQ(trace.named("loss").size(), 1u) << c.name;
    EXPECT_EQ(trace.named("lose_shown").size(), 1u) << c.name;
  }
}

TEST(LevelStateTest, ALevelCanShowItsLossBeforeTheUIDoes) {
  FlowWorld run({.levelScenes = 1});
  run.launch();
  run.level()->StartLevelPlaying();
  TraceRecorder trace;
  // The delay holds back only what the UI shows: the loss line is in the trace right after the
  // call, before any step.
  run.level()->lose(1.5f);
  EXPECT_EQ(trace.named("loss").size(), 1u);
  // 1.5 s is 90 steps of 1/60 s, so after 89 the UI must not have been told yet.
  run.step(89);
  EXPECT_FALSE(run.ui().levelLost);
  run.ui().DecreaseLive();  // the level is lost already: the lives stay
  EXPECT_EQ(run.ui().lives, 3);
  // Brings the total to 91 steps, one past the 90 that the delay takes, so the check does not
  // depend on the exact frame.
  run.step(2);
  EXPECT_TRUE(run.ui().levelLost);
}

// The first outcome stands: neither the second win() nor the UI's loss after it may add an outcome
// line or change the state.
TEST(LevelStateTest, TheWinReachesTheUIOnce) {
  FlowWorld run({.levelScenes = 1});
  run.launch();
  run.level()->StartLevelPlaying();
  TraceRecorder trace;
  run.level()->win();
  run.level()->win();
  run.ui().OnLoseLevel();
  // The win screen is counted only after a few frames, so a second showing within them would be
  // caught as well.
  run.step(10);
  EXPECT_EQ(trace.named("win").size(), 1u);
  EXPECT_EQ(trace.named("win_shown").size(), 1u);
  EXPECT_TRUE(trace.named("loss").empty());
  EXPECT_EQ(run.level()->state(), LevelState::Won);
}

}  // namespace
