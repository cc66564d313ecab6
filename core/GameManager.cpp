/*
 * Runs the level chain as routines that unload the old level scene, load the next one, make it
 * active and then refresh the HUD. isLoadingScene guards the public next, previous and replay
 * calls, while sceneToLoad remembers the level scene in play, with 0 meaning none. The wallet
 * supplies the level number, which picks the scene at launch; later steps go from the active
 * scene. Around this sit the flying key and heart, the chest screen and a few test loaders.
 */
#include "core/GameManager.h"

#include <string>

#include "core/AudioManagerMain.h"
#include "core/LevelFlow.h"
#include "core/LevelManager.h"
#include "core/LogItems.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/World.h"
#include "ui/UIManager.h"

using platform::AsyncOp;
using platform::Routine;
using platform::waitFor;
using platform::waitFrame;

platform::Ref<GameManager> GameManager::instance;

void GameManager::onCreate() {
  if (instance && instance.get() != this) {
    world().destroy(object());
    return;
  }
  instance = this;
  if (!object().parent()) object().markSurviveSceneChange();
  world().time().targetFrameRate = 60;
  // Reuses a wallet already on the object and adds one otherwise, so wallet() and
  // currentLevelIndex(), which don't check for null, work from here on.
  wallet_ = object().getComponent<Wallet>();
  if (!wallet_) wallet_ = &object().addComponent<Wallet>();
}

void GameManager::onStart() {
  // A duplicate left onCreate before its wallet was set, so going further could read through a
  // null pointer.
  if (instance.get() != this) return;
  if (testMode) {
    LoadNextSceneTest();
    return;
  }
  if (UIManager* ui = UIManager::Current("showing the stored totals")) ui->ShowTotals();
  // SceneForLevel divides by the scene count less one, so at least two scenes are needed: the main
  // scene at 0 and one level.
  if (sceneCount() < 2) {
    gamelog::error(LogItem::LevelIndexNoLevelScenes, "Level Index error");
    platform::log::error("The build has no level scenes: nothing to play");
    return;
  }
  startRoutine(LoadStartLevel(SceneForLevel(currentLevelIndex(), sceneCount())));
}

// An interrupted load routine can't clear the flag itself, and a flag left set would make every
// later next, previous or replay call return at once.
void GameManager::onDisable() {
  if (!isLoadingScene) return;
  platform::log::warning("Level load interrupted: the game manager was switched off");
  isLoadingScene = false;
}

int GameManager::sceneCount() const { return world().scenes().sceneCountInBuild(); }

// Index 0 is refused because it is the main scene, which must never be unloaded or replayed as a
// level.
bool GameManager::isLevelScene(int buildIndex) const {
  return buildIndex >= 1 && buildIndex < sceneCount() && world().scenes().hasScene(buildIndex);
}

bool GameManager::activateLoaded(int buildIndex) {
  platform::Scene* scene = world().scenes().getByBuildIndex(buildIndex);
  if (!scene) return false;
  // ChangeLevel counts its step from the active scene, so a loaded level that was not made active
  // would throw off the next step.
  world().scenes().setActiveScene(scene->handle);
  currentLevelSceneHolder = scene->handle;
  return true;
}

void GameManager::hideHeart() {
  if (FlyingPickup* heart = heartObject.get()) heart->object().setActive(false);
}

void GameManager::emitLevelLoaded() const {
  const LevelManager* level = LevelManager::instance.get();
  platform::trace::emit("level_loaded", {{"level", currentLevelIndex()},
                                         {"buildIndex", sceneToLoad},
                                         {"controller", level ? level->typeName() : ""}});
}

Routine GameManager::LoadStartLevel(int buildIndex) {
  if (UIManager* ui = UIManager::Current("the loading panel")) ui->EnableLoadingPanel();
  isLoadingScene = true;
  AsyncOp load = world().scenes().loadSceneAsync(buildIndex);
  co_await waitFor(load);
  // sceneToLoad is set only after this check, so a failed launch leaves it at 0 and a replay is
  // refused.
  if (load.failed() || !activateLoaded(buildIndex)) {
    platform::log::error("Level scene " + std::to_string(buildIndex) + " could not be loaded");
    isLoadingScene = false;
    co_return;
  }
  isLoadingScene = false;
  if (UIManager* ui = UIManager::Current("resetting the HUD")) ui->ResetUICanvas(currentLevelIndex());
  sceneToLoad = buildIndex;
  emitLevelLoaded();
  co_await waitFrame();
  OnLevelLoadingEnd();
}

void GameManager::LoadNextLevel() {
  // A request during a load is dropped, not queued.
  if (isLoadingScene) return;
  startRoutine(LoadNextLevelIEnumerator());
}

void GameManager::LoadPreviousLevel() {
  if (isLoadingScene) return;
  startRoutine(LoadPrevLevelIEnumerator());
}

Routine GameManager::LoadNextLevelIEnumerator() { co_await ChangeLevel(Step::Next); }
Routine GameManager::LoadPrevLevelIEnumerator() { co_await ChangeLevel(Step::Previous); }

Routine GameManager::ChangeLevel(Step step) {
  levelSecondTime = false;
  isLoadingScene = true;
  // Kept because sceneToLoad is overwritten with the target before the old scene is unloaded.
  const int old = sceneToLoad;
  const int n = sceneCount();
  const platform::Scene* active = world().scenes().activeScene();
  const int a = active ? active->buildIndex : 0;
  // With fewer than two scenes the target is 0, which isLevelScene refuses, and the step functions
  // never divide by a zero count. With five scenes, Next from 4 gives 1 and Previous from 1 gives
  // 4.
  const int target = n < 2 ? 0 : (step == Step::Next ? NextSceneIndex(a, n) : PreviousSceneIndex(a, n));
  if (!isLevelScene(target)) {
    // Nothing is unloaded, so the level being played stays up and playable.
    gamelog::error(n < 2 ? LogItem::LevelIndexNoLevelScenes : LogItem::LevelIndexStepOutsideLevels,
                   "Level Index error");
    isLoadingScene = false;
    co_return;
  }
  sceneToLoad = target;
  // Skips the unload when no level is recorded or its scene is no longer loaded, as after a failed
  // load.
  if (old > 0 && world().scenes().getByBuildIndex(old))
    co_await waitFor(world().scenes().unloadSceneAsync(old));
  // Runs between unload and load, so what only the old level used can be released before the new
  // one takes its memory.
  CallGarbageCollection();
  AsyncOp load = world().scenes().loadSceneAsync(sceneToLoad);
  co_await waitFor(load);
  if (load.failed() || !activateLoaded(sceneToLoad)) {
    platform::log::error("Level scene " + std::to_string(sceneToLoad) + " could not be loaded");
    // The old level is gone by now, so 0 records that none is in play: a replay is refused and the
    // next step has nothing to unload.
    sceneToLoad = 0;
    isLoadingScene = false;
    co_return;
  }
  isLoadingScene = false;
  // Comes after the load has succeeded, so a failure leaves the level number alone, and before the
  // HUD reset, which reads the new number.
  wallet_->advanceLevel();
  if (UIManager* ui = UIManager::Current("resetting the HUD")) ui->ResetUICanvas(currentLevelIndex());
  emitLevelLoaded();
  co_await waitFrame();
  OnLevelLoadingEnd();
}

void GameManager::ReloadCurrentLevel() {
  if (isLoadingScene) return;
  // Checks both that the index is a level and that its scene is loaded, since the routine unloads
  // it without a further test.
  if (!isLevelScene(sceneToLoad) || !world().scenes().getByBuildIndex(sceneToLoad)) {
    gamelog::warning(LogItem::ReplayRefused, "Replay refused: no level is loaded");
    return;
  }
  startRoutine(ReloadCurrentLevelIEnumerator());
}

// Loads the same scene again without touching the wallet. It doesn't go through OnLevelLoadingEnd,
// so it hides the heart itself and schedules no new flying key.
Routine GameManager::ReloadCurrentLevelIEnumerator() {
  isLoadingScene = true;
  co_await waitFor(world().scenes().unloadSceneAsync(sceneToLoad));
  CallGarbageCollection();
  AsyncOp load = world().scenes().loadSceneAsync(sceneToLoad);
  co_await waitFor(load);
  // Marks the level as a repeat until ChangeLevel clears it.
  levelSecondTime = true;
  if (load.failed() || !activateLoaded(sceneToLoad)) {
    platform::log::error("Level scene " + std::to_string(sceneToLoad) + " could not be loaded");
    sceneToLoad = 0;
    isLoadingScene = false;
    co_return;
  }
  isLoadingScene = false;
  // The replay keeps the totals GameManager already holds.
  if (UIManager* ui = UIManager::Current("resetting the HUD")) ui->ResetUICanvas(currentLevelIndex());
  hideHeart();
  if (levelSecondTime && skipLevelButton) skipLevelButton->setActive(true);
  emitLevelLoaded();
}

int GameManager::GetDifficultyLevel() const { return DifficultyForLevel(currentLevelIndex(), sceneCount()); }

void GameManager::CallGarbageCollection() { world().releaseUnusedResources(); }

void GameManager::OnLevelLoadingEnd() {
  hideHeart();
  LevelManager* level = LevelManager::Current("scheduling the flying key");
  // The key needs a level that allows it and a draw below 0.7: 0.5 schedules it, 0.8 does not.
  if (level && level->isKeyFlying && world().random().value() < 0.7f)
    showKeyRoutine = startRoutine(ShowKeyAfterTime());
}

Routine GameManager::ShowKeyAfterTime() {
  co_await platform::waitSeconds(world().random().range(6.0f, 12.0f));
  // The wait is over, so the handle is cleared; DisableKey and DisableFlyingObjects then won't try
  // to stop a routine that has done its waiting.
  showKeyRoutine = {};
  if (FlyingPickup* key = keyObject.get()) {
    key->object().setActive(true);
  } else {
    platform::log::warning("No flying key in the main scene: key skipped");
  }
}

void GameManager::DisableKey() {
  // A routine still waiting has to be stopped too, or it would show the key again seconds after it
  // was hidden.
  if (showKeyRoutine) stopRoutine(showKeyRoutine);
  showKeyRoutine = {};
  if (FlyingPickup* key = keyObject.get()) key->object().setActive(false);
}

void GameManager::DisableFlyingObjects() {
  if (showKeyRoutine) stopRoutine(showKeyRoutine);
  showKeyRoutine = {};
  // A collected key is left to finish its flight, whereas DisableKey hides it in either case.
  if (FlyingPickup* key = keyObject.get(); key && !key->isCollected) key->object().setActive(false);
  hideHeart();
  if (skipLevelButton) skipLevelButton->setActive(false);
}

void GameManager::ShowChests() {
  // Set before the other calls and cleared last in SelectingChestsDone, so the flag holds while
  // the level is paused and resumed and the HUD changes over.
  chestsActive = true;
  DisableFlyingObjects();
  if (AudioManagerMain* audio = AudioManagerMain::instance.get()) audio->Play("chest");
  if (LevelManager* level = LevelManager::Current("pausing for the chest screen")) level->PauseLevelPlaying();
  if (UIManager* ui = UIManager::Current("entering the chest screen")) ui->ChestEnter();
  if (chestsHolder) chestsHolder->setActive(true);
}

void GameManager::SelectingChestsDone() {
  if (LevelManager* level = LevelManager::Current("resuming after the chest screen"))
    level->ResumeLevelPlaying();
  if (chestsHolder) chestsHolder->setActive(false);
  if (UIManager* ui = UIManager::Current("leaving the chest screen")) ui->ChestExit();
  chestsActive = false;
}

void GameManager::OnChestKeysRewardCallBack() {
  if (ChestsController* chests = chestsManager.get()) {
    chests->WatchVideoCallBack();
  } else {
    platform::log::warning("No chest screen: keys reward skipped");
  }
}

void GameManager::OpenGoldChest() {
  if (ChestsController* chests = chestsManager.get()) {
    chests->OpenGoldChest();
  } else {
    platform::log::warning("No chest screen: gold chest skipped");
  }
}

void GameManager::ShowFortuneWheel() {
  if (fortuneWheelHolder) fortuneWheelHolder->setActive(true);
}

// Steps on from the active scene without changing sceneToLoad, the wallet or the loading flag.
void GameManager::LoadNextSceneTest() {
  if (sceneCount() < 2) {
    gamelog::error(LogItem::LevelIndexNoLevelScenes, "Level Index error");
    return;
  }
  const platform::Scene* active = world().scenes().activeScene();
  const int next = NextSceneIndex(active ? active->buildIndex : 0, sceneCount());
  if (!isLevelScene(next)) {
    gamelog::error(LogItem::LevelIndexTestStepOutsideLevels, "Level Index error");
    return;
  }
  world().scenes().loadSceneAsync(next, platform::LoadSceneMode::Single);
}

void GameManager::LoadCurrentScene() {
  const platform::Scene* active = world().scenes().activeScene();
  // Unlike isLevelScene, this accepts index 0, so the main scene can be reloaded as well.
  if (!active || active->buildIndex < 0) {
    gamelog::error(LogItem::LevelIndexNoActiveScene, "Level Index error");
    return;
  }
  world().scenes().loadSceneAsync(active->buildIndex, platform::LoadSceneMode::Single);
}
