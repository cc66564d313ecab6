/*
 * Runs a level as a state machine that gates what components report. A report goes to the virtual
 * handlers while the state is Playing, waits in held_ while it is Paused, and is dropped
 * otherwise. A handler may end the level through win() or lose(), which set the final state, empty
 * the queue and hand over to the UI. Calls made out of turn return without effect.
 */
#include "core/LevelManager.h"

#include <string>

#include "core/LogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "ui/UIManager.h"

platform::Ref<LevelManager> LevelManager::instance;

const char* levelStateName(LevelState state) {
  switch (state) {
    case LevelState::Intro:
      return "intro";
    case LevelState::Playing:
      return "playing";
    case LevelState::Paused:
      return "paused";
    case LevelState::Won:
      return "won";
    case LevelState::Lost:
      return "lost";
  }
  return "?";
}

void LevelManager::onCreate() {
  if (instance) {
    gamelog::error(LogItem::LevelManagerSingleton, "Level Manager singletone error");
    return;
  }
  instance = this;
}

void LevelManager::setState(LevelState next) {
  state_ = next;
  // isPlaying is a reference bound to playing_, so a state written without this line would leave
  // its readers with the old answer.
  playing_ = next == LevelState::Playing;
}

void LevelManager::StartLevelPlaying() {
  if (state_ != LevelState::Intro) return;  // started once; a finished level stays finished
  setState(LevelState::Playing);
  platform::trace::emit("level_started", {{"controller", typeName()}});
}

// Goes back to Intro, not to an end state, so StartLevelPlaying can start the level again.
void LevelManager::StopLevelPlaying() {
  if (state_ != LevelState::Playing && state_ != LevelState::Paused) return;
  held_.clear();
  setState(LevelState::Intro);
}

void LevelManager::PauseLevelPlaying() {
  if (state_ == LevelState::Playing) setState(LevelState::Paused);
}

void LevelManager::ResumeLevelPlaying() {
  if (state_ != LevelState::Paused) return;
  setState(LevelState::Playing);
  // What came in behind the pause counts now, in order; a report that ends the level ignores the rest.
  std::vector<Report> held;
  // held_ is emptied before the loop because a handler may pause again, and report() then appends
  // to held_ during the loop. With A, B and C held, if A's handler pauses, B and C return to held_
  // in that order; if it wins, both are dropped.
  held.swap(held_);
  for (const Report& r : held) report(r);
}

void LevelManager::reportAction(bool good) { report({.kind = Report::Kind::Action, .good = good}); }
void LevelManager::reportBadAction() { report({.kind = Report::Kind::BadAction}); }
void LevelManager::reportProgress(float value) { report({.kind = Report::Kind::Progress, .value = value}); }

void LevelManager::report(const Report& r) {
  if (state_ == LevelState::Playing) {
    deliver(r);
  } else if (state_ == LevelState::Paused) {
    held_.push_back(r);
  }
}

void LevelManager::deliver(const Report& r) {
  switch (r.kind) {
    case Report::Kind::Action:
      OnLevelAction(r.good);
      break;
    case Report::Kind::BadAction:
      OnBadLevelAction();
      break;
    case Report::Kind::Progress:
      OnLevelProgress(r.value);
      break;
  }
}

void LevelManager::win() {
  if (ended()) return;
  // The state changes before the trace and the UI call, so a win() or lose() reached from there
  // returns at ended().
  setState(LevelState::Won);
  held_.clear();
  platform::trace::emit("win", {{"controller", typeName()}});
  if (UIManager* ui = UIManager::Current("the level's win")) ui->ShowWinPanel();
}

void LevelManager::lose(float loseFlowDelay) {
  if (ended()) return;
  setState(LevelState::Lost);
  held_.clear();
  platform::trace::emit("loss", {{"controller", typeName()}});
  if (loseFlowDelay > 0.0f) {
    startRoutine(DelayedLoseFlow(loseFlowDelay));
  } else if (UIManager* ui = UIManager::Current("the level's loss")) {
    ui->ShowLoseFlow();
  }
}

platform::Routine LevelManager::DelayedLoseFlow(float seconds) {
  co_await platform::waitSeconds(seconds);
  // Looked up after the wait, so a UI manager replaced in the meantime is not used.
  if (UIManager* ui = UIManager::Current("the level's loss")) ui->ShowLoseFlow();
}

LevelManager* LevelManager::Current(const char* what) {
  LevelManager* level = instance.get();
  if (!level)
    gamelog::warning(LogItem::NoLevelController,
                     std::string("No level controller is loaded: ") + what + " skipped");
  return level;
}
